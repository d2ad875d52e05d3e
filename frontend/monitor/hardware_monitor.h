// The start of the hardware monitor, at the first entry into the graphical setup.
#pragma once

#include "platform/uefi/board_monitor.h"

namespace frontend {

// Builds the fan profiles and the drive texts. It needs SetupAccessProtocol.
void StartHardwareMonitor();

// Null when the board has none, and before the start.
uefi::MemoryProfileProtocol* MemoryProfiles();

}  // namespace frontend
