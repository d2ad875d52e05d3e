// The Key#### variables, which bind a key pressed during POST to a boot option.
#pragma once

#include <optional>

#include "platform/base/text.h"
#include "platform/uefi/key_code.h"

namespace boot {

// Announces that the firmware supports such keys, and reads them all.
void LoadHotKeyBootOptions();

void ClearHotKeyBootOptions();

// Leaves out a key whose boot option is gone, or has changed since the key was made.
void AddHotKeyBootOption(TextView variable_name);

// The number of the boot option that the key starts.
std::optional<uint16_t> FindHotKeyBootOption(const uefi::KeyRecord& key);

}  // namespace boot
