// Everything that setup's dashboard, hardware monitor and fan page ask of the board. The processor and the memory
// modules are the machine's own; what the machine lacks is modelled, and follows the settings.
#pragma once

#include "platform/base/status.h"

namespace board {

Status StartMonitor();

}  // namespace board
