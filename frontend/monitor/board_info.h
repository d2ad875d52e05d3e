// What the board knows about itself, as the texts that the dashboard and the hardware-monitor panel show. They may hold
// colour escapes; a value outside its normal range is in the warning colour.
#pragma once

#include <optional>

#include "platform/base/text.h"
#include "platform/uefi/board_monitor.h"

namespace frontend {

inline constexpr size_t kDimmCount = uefi::MemoryModuleProtocol::kSlotCount;

enum class MonitorValue : uint8_t {
  kProcessorMhz = 0,
  kReferenceClockTenthsMhz = 1,
  kMultiplierThousandths = 2,
  kCoreMillivolts = 3,
  kCpuDegrees = 4,
  kBoardDegrees = 5,
  kMemoryMhz = 7,
  kMemoryMillivolts = 8,
  kMemoryMegabytes = 10,
  kRail12VMillivolts = 11,
  kRail5VMillivolts = 12,
  kRail3V3Millivolts = 13,
  kCpuFanRpm = 14,
  kFirstChassisFanRpm = 15,
  kSecondChassisFanRpm = 16,
  kSpareFanRpm = 19,
};

// 0 when the service that knows it is missing.
uint32_t ReadMonitorValue(MonitorValue value);
// In millivolts, from one of the GUIDs of uefi::VoltageProtocol; likewise 0.
uint32_t ReadVoltageService(const Guid& service);

enum class BoardInfoItem : uint8_t {
  kModelAndVersion = 0,
  kProcessorName = 1,
  kProcessorClock = 2,
  kReferenceClock = 3,
  kMultiplier = 4,
  kCoreVoltage = 5,
  kCpuTemperature = 6,
  kBoardTemperature = 7,
  kMemorySizeAndClock = 8,
  kMemoryClock = 9,
  kMemoryVoltage = 10,
  kSpareVoltage = 11,
  kMemorySize = 12,
  kRail3V3 = 13,
  kRail5V = 14,
  kRail12V = 15,
  kCpuFan = 16,
  kFirstChassisFan = 17,
  kSecondChassisFan = 18,
  kSpareFan = 21,
};

struct BoardInfo {
  Text text;
  uint32_t fan_rpm = 0;
};

// Nothing while the setup variables are not cached.
std::optional<BoardInfo> GetBoardInfoText(BoardInfoItem item);

// The slot's name and what is in it.
Text GetDimmText(size_t slot);

// A line of a list of slots or connectors, with the label and the value each in its colour.
Text LabelledValue(TextView label, TextView value);

inline constexpr TextView kNotAvailable = u"N/A";

}  // namespace frontend
