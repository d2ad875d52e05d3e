// The processor and the memory modules, from CPUID and SMBIOS, at the clocks that the saved settings give them.
#pragma once

#include "platform/uefi/board_monitor.h"

namespace board {

Status PublishInventory();

const uefi::ProcessorInfoRecord& Clocks();
bool IsMemoryChannelPopulated(size_t channel);

}  // namespace board
