// The variables Boot####, Driver#### and Key####. An operating system may write anything into them.
#pragma once

#include <optional>

#include "platform/base/text.h"
#include "platform/uefi/device_path.h"
#include "platform/uefi/simple_text_input.h"

namespace boot {

struct LoadOption {
  static constexpr uint32_t kActive = 0x1;
  static constexpr uint32_t kHidden = 0x8;
  static constexpr uint32_t kCategory = 0x1F00;
  static constexpr uint32_t kCategoryApplication = 0x100;

  bool active() const { return attributes & kActive; }
  bool hidden() const { return attributes & kHidden; }
  // A tool such as a shell, which starts only when it is chosen.
  bool application() const { return (attributes & kCategory) == kCategoryApplication; }

  uint32_t attributes = 0;
  Text description;
  DevicePath path;
  std::optional<DevicePath> second_path;  // A legacy option may name its device so.
  Bytes optional_data;
};

Result<LoadOption> ParseLoadOption(ByteSpan variable);

// The kind of device that a legacy path boots from; nothing for a UEFI path.
std::optional<uint16_t> LegacyDeviceType(const DevicePath& path);

struct HotKeyBootOption {
  uefi::InputKey key;
  uint32_t shift_state;
  uint16_t option_number;
  uint32_t option_crc;  // Of the whole Boot#### variable.
};

// kUnsupported unless the option has exactly one key: keys are read one at a time.
Result<HotKeyBootOption> ParseKeyOption(ByteSpan variable);

// The number in a name of the prefix and four hexadecimal digits, in any case.
std::optional<uint16_t> ParseOptionName(TextView name, TextView prefix);

Text BootOptionVariableName(uint16_t number);

}  // namespace boot
