// Writes the status codes of all drivers, debug text included, to the emulator's debug port.
#pragma once

#include "platform/base/status.h"

namespace board {

Status StartDebugLog();

}  // namespace board
