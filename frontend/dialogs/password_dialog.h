// Sets, changes or clears the value of a password question: a setup password, a drive's, or another form's.
#pragma once

#include "engine/database/records.h"

namespace frontend {

// Returns whether the password was changed; the page's rows then need a refresh.
bool RunPasswordDialog(const engine::ControlRecord& question);

}  // namespace frontend
