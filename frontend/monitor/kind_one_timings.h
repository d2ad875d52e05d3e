// The memory controller of platform kind 1, whose registers lie in PCI configuration space.
#pragma once

#include "platform/base/text.h"
#include "platform/uefi/hii.h"

namespace frontend {

bool IsKindOneChannelPresent(size_t channel);
bool IsKindOneItem(uefi::StringId prompt);

// A timing in clocks, or a resistance in ohms. Empty for another prompt, and when the controller does not answer.
Text ReadKindOneText(uefi::StringId prompt, size_t channel);

}  // namespace frontend
