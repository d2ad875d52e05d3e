// Fills the UEFI service tables with calls to the parts of the simulated machine.
#pragma once

#include "platform/uefi/device_path_to_text.h"
#include "platform/uefi/system_table.h"

namespace sim {

uefi::BootServices MakeBootServices();
uefi::RuntimeServices MakeRuntimeServices();

// Spells every node in the generic form, "Path(1,1,021F)".
uefi::DevicePathToTextProtocol MakeDevicePathToText();

}  // namespace sim
