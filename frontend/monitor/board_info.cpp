/*
 * Readings from the processor record, the sensor protocol and the voltage services become display
 * texts here. ReadMonitorValue chooses the source of a number, and GetBoardInfoText chooses its
 * format and the range it is judged by. No reading is kept between calls, so each text shows the
 * state at the time of its call. A missing service reads as 0, and that 0 passes through the same
 * formatting and range checks as a real value.
 */
#include "frontend/monitor/board_info.h"

#include "build_settings.h"
#include "engine/hii/strings.h"
#include "platform/base/format.h"
#include "platform/uefi/cached_variable.h"
#include "platform/uefi/fan_settings.h"
#include "platform/uefi/firmware_release.h"
#include "platform/uefi/protocols.h"
#include "strings/monitor.h"

namespace frontend {
namespace {

using uefi::Sensor;
using uefi::SensorProtocol;

constexpr TextView kLabelColour = u"\x1b[;37;m";
constexpr TextView kValueColour = u"\x1b[;45;m";
constexpr TextView kWarningColour = u"\x1b[;42;m";

// Both ends are still normal.
struct NormalRange {
  // In the unit of the reading it is compared with: millivolts, whole degrees Celsius or RPM.
  uint32_t lowest, highest;
};
// A lowest value of 0 means that a missing reading is not shown as a warning. The three supply
// rails below start higher, so a 0 there does get the warning colour.
constexpr NormalRange kCoreRange{0, 1630};
constexpr NormalRange kMemoryRange{0, 2000};
// Ten percent either way: 3300 mV less 330 is 2970, and plus 330 is 3630. The 5 V and 12 V ranges
// follow the same rule.
constexpr NormalRange k3V3Range{2970, 3630};
constexpr NormalRange k5VRange{4500, 5500};
constexpr NormalRange k12VRange{10800, 13200};
constexpr NormalRange kCpuTemperatureRange{0, 84};
constexpr NormalRange kBoardTemperatureRange{0, 59};

// The member pointer picks the field, so one lookup and one null check serve the whole record.
uint32_t ReadProcessorRecord(uint32_t uefi::ProcessorInfoRecord::*field) {
  const auto* record = uefi::LocateProtocol<uefi::ProcessorInfoRecord>();
  return record != nullptr ? record->*field : 0;
}

template <typename Operation>
uint32_t ReadSensor(Operation SensorProtocol::*operation, Sensor sensor) {
  const auto* sensors = uefi::LocateProtocol<SensorProtocol>();
  return sensors != nullptr ? static_cast<uint32_t>((sensors->*operation)(sensor)) : 0;
}

// The division drops the tenths before the range check: 849 becomes 84 and is still normal for the
// processor, while 850 becomes 85 and is not.
uint32_t ReadDegrees(Sensor sensor) { return ReadSensor(&SensorProtocol::ReadTenthsOfDegree, sensor) / 10; }
uint32_t ReadMillivolts(Sensor sensor) { return ReadSensor(&SensorProtocol::ReadMillivolts, sensor); }
uint32_t ReadRpm(Sensor sensor) { return ReadSensor(&SensorProtocol::ReadRpm, sensor); }

// Only a value outside the range gets an escape in front; a normal one carries no colour of its
// own.
Text WarnOutside(NormalRange range, uint32_t value, const Text& text) {
  return value < range.lowest || value > range.highest ? Text(kWarningColour) + text : text;
}

Text VoltageText(uint32_t millivolts) { return Format(u"%d.%03d V", millivolts / 1000, millivolts % 1000); }

Text VoltageText(MonitorValue rail, NormalRange range) {
  const uint32_t millivolts = ReadMonitorValue(rail);
  return WarnOutside(range, millivolts, VoltageText(millivolts));
}

Text TemperatureText(MonitorValue sensor, NormalRange range) {
  const uint32_t degrees = ReadMonitorValue(sensor);
  return WarnOutside(range, degrees, Format(u"%d°C", degrees));
}

Text ModelAndVersionText() {
  return Format(engine::EngineString(str::kModelAndVersion), build::kBoardModel, uefi::RunningRelease().version);
}

Text ProcessorNameText() {
  constexpr size_t kLineLength = 38;
  auto* names = uefi::LocateProtocol<uefi::ProcessorNameProtocol>();
  const uefi::ProcessorNameProtocol::Record* processor = nullptr;
  if (names == nullptr || IsError(names->GetProcessor(names, 0, &processor))) return u" ";

  Text name = Format(u"%a", processor->brand);
  // The search runs backwards from index 37, so the first line holds at most 37 characters. Names
  // shorter than 38 stay on one line. Only one break is made, so a long remainder is not split
  // again.
  const size_t last_space = name.rfind(u' ', kLineLength - 1);
  if (name.size() >= kLineLength && last_space != Text::npos) name[last_space] = u'\n';
  return name;
}

Text ReferenceClockText() {
  const uint32_t tenths = ReadMonitorValue(MonitorValue::kReferenceClockTenthsMhz);
  return Format(u"%d.%d MHz", tenths / 10, tenths % 10);
}

Text MultiplierText() {
  const uint32_t thousandths = ReadMonitorValue(MonitorValue::kMultiplierThousandths);
  // Trailing zeros go first, then a bare point: 35500 gives "35.500" and ends as "35.5x", 36000
  // gives "36.000" and ends as "36x". The point stops the loop, so the zero of a whole number such
  // as 40 survives and the text never runs empty.
  Text text = Format(u"%d.%03d", thousandths / 1000, thousandths % 1000);
  while (text.back() == u'0') text.pop_back();
  if (text.back() == u'.') text.pop_back();
  return text + u'x';
}

BoardInfo FanInfo(MonitorValue fan, const uefi::FanSetting& setting) {
  const uint32_t rpm = ReadMonitorValue(fan);
  // A fan that reads 0 is shown as not available, never as a warning, and fan_rpm keeps its
  // default of 0.
  if (rpm == 0) return {Text(kLabelColour) += kNotAvailable};
  // A setting of 2 gives a limit of 300, so 300 RPM warns and 301 is the lowest normal speed. A
  // setting of 0 gives a limit of 0, and then no turning fan warns.
  const uint32_t limit = setting.low_speed_limit == 0 ? 0 : (setting.low_speed_limit + 1) * 100;
  return {WarnOutside({limit + 1, UINT32_MAX}, rpm, Format(u"%d RPM", rpm)), rpm};
}

}  // namespace

// A missing service and a failed read both end as 0, so a caller cannot tell them apart.
uint32_t ReadVoltageService(const Guid& service) {
  const auto* supply = static_cast<uefi::VoltageProtocol*>(uefi::LocateProtocol(service));
  uint64_t millivolts = 0;
  return supply != nullptr && IsOk(supply->Read(&millivolts)) ? static_cast<uint32_t>(millivolts) : 0;
}

uint32_t ReadMonitorValue(MonitorValue value) {
  using enum MonitorValue;
  using Record = uefi::ProcessorInfoRecord;
  switch (value) {
    case kProcessorMhz:
      return ReadProcessorRecord(&Record::processor_mhz);
    case kReferenceClockTenthsMhz:
      return ReadProcessorRecord(&Record::reference_clock_tenths_mhz);
    case kMultiplierThousandths:
      return ReadProcessorRecord(&Record::multiplier_thousandths);
    case kCoreMillivolts:
      return ReadMillivolts(Sensor::kCoreVoltage);
    case kCpuDegrees:
      return ReadDegrees(Sensor::kCpuTemperature);
    case kBoardDegrees:
      return ReadDegrees(Sensor::kBoardTemperature);
    case kMemoryMhz:
      return ReadProcessorRecord(&Record::memory_mhz);
    case kMemoryMillivolts:
      return ReadVoltageService(uefi::VoltageProtocol::kMemory);
    case kMemoryMegabytes:
      return ReadProcessorRecord(&Record::memory_megabytes);
    case kRail12VMillivolts:
      return ReadMillivolts(Sensor::kRail12V);
    case kRail5VMillivolts:
      return ReadMillivolts(Sensor::kRail5V);
    case kRail3V3Millivolts:
      return ReadMillivolts(Sensor::kRail3V3);
    case kCpuFanRpm:
      return ReadRpm(Sensor::kCpuFan);
    case kFirstChassisFanRpm:
      return ReadRpm(Sensor::kFirstChassisFan);
    case kSecondChassisFanRpm:
      return ReadRpm(Sensor::kSecondChassisFan);
    case kSpareFanRpm:
      return ReadRpm(Sensor::kNone);
  }
  // Reached only by numbers that are no enumerator, such as the gaps 6 and 9.
  return 0;
}

std::optional<BoardInfo> GetBoardInfoText(BoardInfoItem item) {
  const auto* settings = uefi::CachedRecord<uefi::FanSettings>();
  // Checked ahead of the switch, so even items that use no setting, such as the processor's name,
  // give nothing until both records are there.
  if (settings == nullptr || uefi::CachedVariable(u"Setup", uefi::kSetupVariableGuid, 1).empty()) return std::nullopt;
  // Bound by position: the order of the fans in the settings record decides which limit goes with
  // which fan.
  const auto& [cpu_fan, first_chassis_fan, second_chassis_fan] = settings->fans;

  using enum BoardInfoItem;
  using Value = MonitorValue;
  switch (item) {
    case kModelAndVersion:
      return BoardInfo{ModelAndVersionText()};
    case kProcessorName:
      return BoardInfo{ProcessorNameText()};
    case kProcessorClock:
      return BoardInfo{Format(u"%d MHz", ReadMonitorValue(Value::kProcessorMhz))};
    case kReferenceClock:
      return BoardInfo{ReferenceClockText()};
    case kMultiplier:
      return BoardInfo{MultiplierText()};
    case kCoreVoltage:
      return BoardInfo{VoltageText(Value::kCoreMillivolts, kCoreRange)};
    case kCpuTemperature:
      return BoardInfo{TemperatureText(Value::kCpuDegrees, kCpuTemperatureRange)};
    case kBoardTemperature:
      return BoardInfo{TemperatureText(Value::kBoardDegrees, kBoardTemperatureRange)};
    case kMemorySizeAndClock:
      return BoardInfo{Format(u"%d MB (DDR4 %dMHz)", ReadMonitorValue(Value::kMemoryMegabytes),
                              ReadMonitorValue(Value::kMemoryMhz))};
    case kMemoryClock:
      return BoardInfo{Format(u"%d MHz", ReadMonitorValue(Value::kMemoryMhz))};
    case kMemoryVoltage:
      return BoardInfo{VoltageText(Value::kMemoryMillivolts, kMemoryRange)};
    case kSpareVoltage:
      // Takes the overload for a plain number, so this is a fixed "0.000 V" with no sensor read
      // and no range check.
      return BoardInfo{VoltageText(0)};
    case kMemorySize:
      return BoardInfo{Format(u"%d MB", ReadMonitorValue(Value::kMemoryMegabytes))};
    case kRail3V3:
      return BoardInfo{VoltageText(Value::kRail3V3Millivolts, k3V3Range)};
    case kRail5V:
      return BoardInfo{VoltageText(Value::kRail5VMillivolts, k5VRange)};
    case kRail12V:
      return BoardInfo{VoltageText(Value::kRail12VMillivolts, k12VRange)};
    case kCpuFan:
      return FanInfo(Value::kCpuFanRpm, cpu_fan);
    case kFirstChassisFan:
      return FanInfo(Value::kFirstChassisFanRpm, first_chassis_fan);
    case kSecondChassisFan:
      return FanInfo(Value::kSecondChassisFanRpm, second_chassis_fan);
    case kSpareFan:
      // Judged by the processor fan's limit, as the settings bind only three fans.
      return FanInfo(Value::kSpareFanRpm, cpu_fan);
  }
  return std::nullopt;
}

// The slot must be below kDimmCount, as it indexes the names unchecked. Without the memory service
// the value stays empty; a slot whose query fails shows N/A.
Text GetDimmText(size_t slot) {
  constexpr std::array<TextView, kDimmCount> kSlotNames{u"DIMM_A1", u"DIMM_A2", u"DIMM_B1", u"DIMM_B2"};
  const TextView name = kSlotNames[slot];
  const auto* modules = uefi::LocateProtocol<uefi::MemoryModuleProtocol>();
  if (modules == nullptr) return LabelledValue(name, {});

  uefi::MemoryModuleProtocol::Module module{};
  if (IsError(modules->GetModule(slot, &module))) return LabelledValue(name, kNotAvailable);
  return LabelledValue(name,
                       Format(u"%s %dMB %dMHz", TextFromBytes(BytesOf(module.name)), module.megabytes, module.mhz));
}

// The value's colour is still in force at the end of the line, so text appended to it takes that
// colour.
Text LabelledValue(TextView label, TextView value) {
  return Format(u"%s%s: %s%s", kLabelColour, label, kValueColour, value);
}

}  // namespace frontend
