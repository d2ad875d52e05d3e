#include "frontend/monitor/live_values.h"

#include <algorithm>

#include "boot/hooks/platform_probes.h"
#include "frontend/monitor/board_info.h"
#include "frontend/monitor/kind_one_timings.h"
#include "platform/base/format.h"
#include "platform/base/hardware.h"
#include "platform/base/lifetime.h"
#include "platform/uefi/board_setup.h"
#include "platform/uefi/memory_controller.h"

namespace frontend {
namespace {

namespace controller = uefi::memory_controller;
using uefi::VoltageProtocol;

struct Supply {
  uefi::StringId prompt;
  Guid service;
};

namespace prompt = uefi::board_setup::prompt;

constexpr Supply kSupplies[] = {
    {prompt::kCpuCoreVoltage, VoltageProtocol::kCore},
    {prompt::kUncoreVoltage, VoltageProtocol::kUncore},
    {prompt::kDramVoltage, VoltageProtocol::kMemory},
    {prompt::kChipsetVoltage, VoltageProtocol::kChipset},
    {prompt::kStandbyVoltage, VoltageProtocol::kStandby},
    {prompt::kPllVoltage, VoltageProtocol::kPll},
    {prompt::kDramTerminationVoltage, VoltageProtocol::kTermination},
    {prompt::if_present::kFirstSpareVoltage, VoltageProtocol::kFirstSpare},
    {prompt::if_present::kSecondSpareVoltage, VoltageProtocol::kSecondSpare},
};

constexpr size_t kChannels = 2;

// As the memory controller last said, which every question about a timing asks it: both until then.
struct Channels {
  std::array<bool, kChannels> present{true, true};
};

std::array<bool, kChannels>& ChannelPresent() { return StateOf<Lifetime::kBoot, Channels>().present; }

uint8_t PlatformKind() { return boot::ReadPlatformTypeByte().value_or({}).kind; }
bool HasSmnController(uint8_t kind) { return kind >= 2 && kind <= 5; }

uint32_t ReadSmnRegister(uint8_t kind, size_t channel, uint32_t offset) {
  GetHardware().WriteRegister32(controller::kSmnIndex, controller::ChannelBasesOf(kind)[channel] + offset);
  return GetHardware().ReadRegister32(controller::kSmnData);
}

const controller::Field* FindSmnTiming(uefi::StringId prompt) {
  const auto* field = std::ranges::find(controller::kTimings, prompt, &controller::Field::prompt);
  return field != std::end(controller::kTimings) ? field : nullptr;
}

void FindChannels(uint8_t kind) {
  std::array<bool, kChannels>& present = ChannelPresent();
  for (size_t channel = 0; channel < present.size(); ++channel) {
    if (kind == 1) {
      present[channel] = IsKindOneChannelPresent(channel);
    } else if (HasSmnController(kind)) {
      const uint32_t configuration = ReadSmnRegister(kind, channel, controller::kConfiguration);
      present[channel] = (configuration & controller::kClockRatioMask) != 0;
    }
  }
}

Text TimingText(uefi::StringId prompt, size_t channel) {
  const uint8_t kind = PlatformKind();
  if (!ChannelPresent()[channel]) return {};
  if (kind == 1) return ReadKindOneText(prompt, channel);
  if (!HasSmnController(kind)) return {};
  const controller::Field* field = FindSmnTiming(prompt);
  return Format(u"%5d", field != nullptr ? field->From(ReadSmnRegister(kind, channel, field->offset)) : 0);
}

Text VoltageText(uefi::StringId prompt) {
  const Supply* supply = std::ranges::find(kSupplies, prompt, &Supply::prompt);
  const uint32_t millivolts = supply != std::end(kSupplies) ? ReadVoltageService(supply->service) : 0;
  return Format(u"%d.%03dV", millivolts / 1000, millivolts % 1000);
}

}  // namespace

std::optional<MonitoredItem> IsMonitoredItem(uefi::StringId prompt) {
  const uint8_t kind = PlatformKind();
  if ((kind == 1 && IsKindOneItem(prompt)) || (HasSmnController(kind) && FindSmnTiming(prompt) != nullptr)) {
    FindChannels(kind);
    return MonitoredItem::kMemoryTiming;
  }
  if (std::ranges::count(kSupplies, prompt, &Supply::prompt) > 0) return MonitoredItem::kVoltage;
  return std::nullopt;
}

Text GetMonitorItemText(uefi::StringId prompt, MonitorSelector selector) {
  switch (selector) {
    case MonitorSelector::kChannelA:
    case MonitorSelector::kChannelB:
      return TimingText(prompt, static_cast<size_t>(selector));
    case MonitorSelector::kZero:
      return Format(u"%3d", 0);
    case MonitorSelector::kVoltage:
      return VoltageText(prompt);
    default:
      return {};
  }
}

}  // namespace frontend
