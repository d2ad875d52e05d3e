// The console-control protocol. Its input lock ends with the next reset of the console, which also drops the keys that
// were struck meanwhile.
#pragma once

#include "platform/base/status.h"

namespace board {

Status InstallConsoleControl();

bool IsInputLocked();

}  // namespace board
