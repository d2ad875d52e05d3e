// Calls into pages that are not built yet. Whoever builds one makes its callers (search for "pending::Name") call the
// real function, and deletes the line here. The file goes with its last line.
#pragma once

#include <vector>

#include "engine/database/records.h"
#include "frontend/front_end.h"
#include "platform/uefi/setup_access.h"

namespace frontend::pending {

// --- Passwords.
inline void OpenPasswordDialog(engine::ControlRecord& /*control*/) {}

}  // namespace frontend::pending
