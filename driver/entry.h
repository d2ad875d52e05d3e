// Where the setup driver starts: its layers are wired together here.
#pragma once

#include "platform/base/status.h"

namespace driver {

Status Start();

}  // namespace driver
