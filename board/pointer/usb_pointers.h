// The driver of USB mice and of the emulator's tablet.
#pragma once

#include "board/pointer/pointer_queue.h"

namespace board {

using PointerListener = void (*)(const PointerReport& report);

// `listener` gets the reports of every device that is connected from now on, at a task priority up to Tpl::kNotify.
Status InstallUsbPointerDriver(PointerListener listener);

}  // namespace board
