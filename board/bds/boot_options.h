// Keeps a Boot#### option for each bootable device.
#pragma once

#include "board/bds/bootable_devices.h"

namespace board {

// Gives a new device an option at the end of "BootOrder", and removes the board's options whose device has gone.
// Options that anyone else made, the order, and whether an option is active, stay as they are.
Status UpdateBootOptions(std::span<const BootableDevice> devices);

}  // namespace board
