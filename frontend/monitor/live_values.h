// The memory timings and voltages that the hardware is using now, which are shown beside the settings for them. A
// setting is known by the string id of its prompt.
#pragma once

#include <optional>

#include "platform/base/text.h"
#include "platform/uefi/hii.h"

namespace frontend {

enum class MonitoredItem : uint8_t { kMemoryTiming = 1, kVoltage = 255 };

// Also notes which memory channels are populated, so it comes before GetMonitorItemText().
std::optional<MonitoredItem> IsMonitoredItem(uefi::StringId prompt);

// This board has no third and fourth channel.
enum class MonitorSelector : uint8_t { kChannelA, kChannelB, kChannelC, kChannelD, kZero, kVoltage = 255 };

// Empty for a channel without modules.
Text GetMonitorItemText(uefi::StringId prompt, MonitorSelector selector);

}  // namespace frontend
