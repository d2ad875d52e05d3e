/*
 * Fills in the strings of the board's forms that depend on the running machine.
 * ShowSystemInformation writes the facts about the firmware, processor and memory in one go, while
 * ShowReading looks a question up in kReadings and formats that row's sensor value. Both end in
 * SetText, which replaces one string in the given forms. A missing protocol or a refused write is
 * passed over in silence, and the string keeps its earlier text.
 */
#include "board/setup/live_texts.h"

#include <algorithm>

#include "build_settings.h"
#include "forms/board.h"
#include "platform/base/format.h"
#include "platform/uefi/board_monitor.h"
#include "platform/uefi/firmware_release.h"
#include "platform/uefi/hii_string.h"
#include "platform/uefi/pool.h"
#include "platform/uefi/protocols.h"

namespace board {
namespace {

using namespace board_forms;
using uefi::Sensor;
using uefi::SensorProtocol;

Text Temperature(const SensorProtocol& sensors, Sensor sensor) {
  // Integer division drops the tenths: 437 is shown as 43°C.
  return Format(u"%d°C", sensors.ReadTenthsOfDegree(sensor) / 10);
}

Text FanSpeed(const SensorProtocol& sensors, Sensor sensor) { return Format(u"%d RPM", sensors.ReadRpm(sensor)); }

Text Voltage(const SensorProtocol& sensors, Sensor sensor) {
  const uint64_t millivolts = sensors.ReadMillivolts(sensor);
  // The padding keeps the fraction right: 5040 mV becomes 5.040 V, where a bare 40 would read as
  // 5.40.
  return Format(u"%d.%03d V", millivolts / 1000, millivolts % 1000);
}

// Ties a question to the string that shows it, the sensor behind it and the function that formats
// the value. ShowReading takes the first match, so a question belongs in one row only.
struct Reading {
  uefi::QuestionId question;
  uefi::StringId text;
  Sensor sensor;
  Text (*take)(const SensorProtocol&, Sensor);
};

constexpr Reading kReadings[] = {
    {kCpuTemperature.question, kCpuTemperatureText, Sensor::kCpuTemperature, Temperature},
    {kBoardTemperature.question, kBoardTemperatureText, Sensor::kBoardTemperature, Temperature},
    {kCpuFanSpeed.question, kCpuFanSpeedText, Sensor::kCpuFan, FanSpeed},
    {kFirstChassisFanSpeed.question, kFirstChassisFanSpeedText, Sensor::kFirstChassisFan, FanSpeed},
    {kSecondChassisFanSpeed.question, kSecondChassisFanSpeedText, Sensor::kSecondChassisFan, FanSpeed},
    {kCoreRail.question, kCoreRailText, Sensor::kCoreVoltage, Voltage},
    {kRail3V3.question, kRail3V3Text, Sensor::kRail3V3, Voltage},
    {kRail5V.question, kRail5VText, Sensor::kRail5V, Voltage},
    {kRail12V.question, kRail12VText, Sensor::kRail12V, Voltage},
};

// A fact is held by one language's package, where setup finds it from every language: the first that takes it.
void SetText(uefi::HiiHandle forms, uefi::StringId id, const Text& text) {
  auto* strings = uefi::LocateProtocol<uefi::HiiStringProtocol>();
  if (strings == nullptr) return;
  const Result<Bytes> list = uefi::ReadSized([&](size_t* size, void* buffer) {
    return strings->GetLanguages(strings, forms, static_cast<char*>(buffer), size);
  });
  if (!list) return;

  // With a terminator in place of each separator, the list is a run of C strings.
  std::string languages(AsciiView(*list));
  std::ranges::replace(languages, ';', '\0');
  // Each step skips a name and its terminator: in "en-US;fr-FR", 6 characters lead from the first
  // name to the second.
  for (const char* language = languages.c_str(); *language != '\0'; language += std::string_view(language).size() + 1) {
    if (IsOk(strings->SetString(strings, forms, id, language, text.c_str(), nullptr))) return;
  }
}

}  // namespace

void ShowSystemInformation(uefi::HiiHandle forms) {
  SetText(forms, kBoardModelText, Widen(build::kBoardModel));
  const uefi::FirmwareRelease release = uefi::RunningRelease();
  SetText(forms, kBiosVersionText, Widen(release.version));
  SetText(forms, kBuildDateText, Widen(release.date));

  auto* names = uefi::LocateProtocol<uefi::ProcessorNameProtocol>();
  const uefi::ProcessorNameProtocol::Record* processor = nullptr;
  // The record is read only after a successful call. The name and the speeds come from different
  // protocols, so either can be shown without the other.
  if (names != nullptr && IsOk(names->GetProcessor(names, 0, &processor))) {
    SetText(forms, kProcessorNameText, Widen(processor->brand));
  }
  if (const auto* info = uefi::LocateProtocol<uefi::ProcessorInfoRecord>()) {
    SetText(forms, kProcessorSpeedText, Format(u"%d MHz", info->processor_mhz));
    SetText(forms, kMemorySizeText, Format(u"%d MB", info->memory_megabytes));
    SetText(forms, kMemorySpeedText, Format(u"%d MHz", info->memory_mhz));
  }
}

bool ShowReading(uefi::HiiHandle forms, uefi::QuestionId question) {
  const Reading* reading = std::ranges::find(kReadings, question, &Reading::question);
  if (reading == std::end(kReadings)) return false;
  // The result says that the question is a known row, not that a value was read. Without the
  // sensor protocol the old text stays, and the form's callback still counts the question as
  // handled.
  if (const auto* sensors = uefi::LocateProtocol<SensorProtocol>()) {
    SetText(forms, reading->text, reading->take(*sensors, reading->sensor));
  }
  return true;
}

}  // namespace board
