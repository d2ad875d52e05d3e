// Boot device selection: brings up the devices and the consoles, and hands the machine to the setup driver's boot flow.
#pragma once

#include "platform/base/status.h"

namespace board {

// Also publishes the board's languages, which the setup driver reads when it starts.
Status StartBds();

}  // namespace board
