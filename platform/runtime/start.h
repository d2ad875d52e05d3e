// The first and the last thing that a module does.
#pragma once

#include <string_view>

#include "platform/uefi/types.h"

namespace runtime {

// Makes the UEFI tables and the hardware known. Nothing else may run before.
void Start(std::string_view name, uefi::Handle image, uefi::SystemTable* system);

// Logs the reason and stops the machine.
[[noreturn]] void Fatal(std::string_view reason);

}  // namespace runtime
