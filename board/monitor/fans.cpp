#include "board/monitor/fans.h"

#include <algorithm>
#include <optional>

#include "board/monitor/fan_response.h"
#include "forms/board.h"
#include "platform/base/global.h"
#include "platform/base/log.h"
#include "platform/uefi/event.h"
#include "platform/uefi/fan_controller.h"
#include "platform/uefi/fan_settings.h"
#include "platform/uefi/protocols.h"
#include "platform/uefi/register_model.h"

namespace board {
namespace {

using namespace uefi::fan_registers;
using uefi::FanId;
using uefi::FanType;
using uefi::RegisterSpace;

struct Motor {
  int32_t Rpm(FanType type, int32_t percent) const {
    constexpr int32_t kIdleShare = 10;  // Percent of the top speed that does not depend on the duty.
    if (percent < stall_percent[type]) return 0;
    return top_rpm * (kIdleShare * 100 + (100 - kIdleShare) * percent) / (100 * 100);
  }

  int32_t top_rpm;
  uefi::PerFanType<int32_t> stall_percent;  // A lowered voltage stalls a fan much sooner than pulses do.
  bool three_pin;
};

constexpr std::array<Motor, uefi::kFanCount> kMotors{{
    {.top_rpm = 2600, .stall_percent = {9, 30}},
    {.top_rpm = 1500, .stall_percent = {11, 36}},
    {.top_rpm = 1250, .stall_percent = {14, 32}, .three_pin = true},
}};

struct Controller {
  uint8_t& At(Register where, FanId fan) { return banks[where.bank][where.IndexFor(fan)]; }

  std::array<std::array<uint8_t, 256>, 3> banks{};
  uint32_t pin_outputs = 0;
  uint32_t pin_levels = 0;
  FanType cpu_fan_type = FanType::kPwm;
  int32_t temperature_offset = 0;
  std::array<std::optional<FanResponse>, uefi::kFanCount> saved;  // Until the channel is programmed.
};
constinit Global<Controller> controller;

FanType TypeOf(FanId fan) {
  if (fan == FanId::kCpu) return controller->cpu_fan_type;
  const uint32_t pulled_low = controller->pin_outputs & ~controller->pin_levels;
  return (pulled_low & kPinOfFan[IndexOf(fan)]) != 0 ? FanType::kDc : FanType::kPwm;
}

FanResponse ProgrammedResponse(FanId fan) {
  const auto read = [fan](Register where) -> int32_t { return controller->At(where, fan); };
  const auto along = [](FanResponse::Point from, int32_t slope, int32_t degrees) {
    return FanResponse::Point{degrees, from.duty + slope * std::max(degrees - from.degrees, 0) / kSlopeUnit};
  };
  const int32_t slope = read(kSlope) & kSlopeMask;
  const bool has_knee = (read(kKneeSlopeChange) & kOn) != 0;
  const int32_t second_slope = has_knee ? (slope + read(kKneeSlopeChange)) & kSlopeMask : slope;

  const FanResponse::Point start{read(kStartTemperature), read(kStartDuty)};
  const FanResponse::Point knee = has_knee ? along(start, slope, read(kKneeTemperature)) : start;
  return {.points = {start, knee, along(knee, second_slope, read(kFullSpeedTemperature))},
          .stop_below = static_cast<int8_t>(read(kStopTemperature))};
}

Status EFIAPI ReadRegister(uint8_t bank, uint8_t index, uint8_t* value) {
  if (bank >= controller->banks.size()) return Status::kInvalidParameter;
  *value = controller->banks[bank][index];
  return Status::kSuccess;
}

// For journeys, which cannot wait for the fans to settle.
void LogLatchedCurves() {
  constexpr int32_t kWarm = 50;
  Log("Fans: latched; at %d degrees they settle at %d, %d and %d RPM", kWarm, SettledRpm(FanId::kCpu, kWarm),
      SettledRpm(FanId::kFirstChassis, kWarm), SettledRpm(FanId::kSecondChassis, kWarm));
}

Status EFIAPI WriteRegister(uint8_t bank, uint8_t index, uint8_t value) {
  if (bank >= controller->banks.size()) return Status::kInvalidParameter;
  controller->banks[bank][index] = value;
  for (const FanId fan : uefi::kFanIds) {
    if (bank == kStartDuty.bank && index == kStartDuty.IndexFor(fan)) controller->saved[IndexOf(fan)].reset();
  }
  if (bank == kLatch.bank && index == kLatch.first && (value & kOn) == 0) LogLatchedCurves();
  return Status::kSuccess;
}

uint32_t* FindPins(RegisterSpace space, uint64_t address) {
  if (space != RegisterSpace::kMemory) return nullptr;
  if (address == kPinOutputs) return &controller->pin_outputs;
  return address == kPinLevels ? &controller->pin_levels : nullptr;
}

bool EFIAPI ReadPins(uefi::RegisterModelProtocol*, RegisterSpace space, uint64_t address, size_t, uint64_t* value) {
  const uint32_t* pins = FindPins(space, address);
  if (pins != nullptr) *value = *pins;
  return pins != nullptr;
}

bool EFIAPI WritePins(uefi::RegisterModelProtocol*, RegisterSpace space, uint64_t address, size_t, uint64_t value) {
  uint32_t* pins = FindPins(space, address);
  if (pins != nullptr) *pins = static_cast<uint32_t>(value);
  return pins != nullptr;
}

template <typename Record>
Status Store(const Record& record, uint32_t attributes) {
  return uefi::SetVariable(Record::kName, Record::kGuid, attributes, BytesOf(record));
}

// Slows the fan down until it stalls, and keeps a margin above that.
uint8_t FindMinimumPercent(FanId fan) {
  constexpr int32_t kMargin = 3;
  int32_t percent = 100;
  while (percent > 0 && kMotors[IndexOf(fan)].Rpm(TypeOf(fan), percent - 1) > 0) --percent;
  return static_cast<uint8_t>(percent + kMargin);
}

void EFIAPI Calibrate(uefi::EventHandle, void*) {
  uefi::FanCalibration calibration{};
  uefi::FanCalibrationFlags flags{};
  for (const FanId fan : uefi::kFanIds) {
    calibration.minimum_percent[IndexOf(fan)] = FindMinimumPercent(fan);
    flags.flags[IndexOf(fan)] = flags.kFlagOf[TypeOf(fan)];
  }
  Status status = Store(calibration, uefi::kPersistentPrivate);
  if (IsOk(status)) status = Store(flags, uefi::kPersistentPrivate);
  Log("Fans: calibrated: %r", status);
}

uefi::DetectedFans DetectFans() {
  uefi::DetectedFans detected{};
  for (const FanId fan : uefi::kFanIds) {
    if (kMotors[IndexOf(fan)].three_pin) detected.headers[detected.kHeaderOfFan[IndexOf(fan)]] = detected.kDcFan;
  }
  return detected;
}

Status LoadSavedCurves(const uefi::DetectedFans& detected) {
  const auto settings = TRY(ReadAt<uefi::FanSettings>(TRY(board_forms::kZeFan.Read()), 0));
  const auto presets = TRY(ReadAt<uefi::FanPresets>(TRY(board_forms::kZeFanConfig.Read()), 0));
  // The setting is one byte, stored as two's complement.
  const auto offset = static_cast<uint8_t>(board_forms::kFanTemperatureOffset.ValueOr(0));
  controller->temperature_offset = offset < 0x80 ? offset : offset - 0x100;
  for (const FanId fan : uefi::kFanIds) {
    const uefi::FanSetting& setting = settings.fans[IndexOf(fan)];
    const FanType type = FanTypeInUse(fan, setting, detected);
    if (fan == FanId::kCpu) controller->cpu_fan_type = type;
    if (type == FanType::kDc) controller->pin_outputs |= kPinOfFan[IndexOf(fan)];
    controller->saved[IndexOf(fan)] = SavedResponse(fan, type, setting, presets);
  }
  return Status::kSuccess;
}

constinit uefi::MonitorRegisterProtocol registers = {.Read = ReadRegister, .Write = WriteRegister};
constinit uefi::RegisterModelProtocol pins = {ReadPins, WritePins};

}  // namespace

Status PublishFanController() {
  const uefi::DetectedFans detected = DetectFans();
  TRY(Store(detected, uefi::kVolatilePrivate));
  // Without settings, the blank registers run the fans at full speed.
  Discard(LoadSavedCurves(detected));

  TRY(uefi::Event::OnProtocol(uefi::kFanSettingsChangeGuid, Calibrate)).Release();
  uefi::Handle handle = nullptr;
  TRY(uefi::InstallProtocol(handle, pins));
  return uefi::InstallProtocol(handle, registers);
}

int32_t SettledRpm(FanId fan, int32_t degrees) {
  const FanResponse response = controller->saved[IndexOf(fan)].value_or(ProgrammedResponse(fan));
  const int32_t duty = response.DutyAt(degrees + controller->temperature_offset);
  return kMotors[IndexOf(fan)].Rpm(TypeOf(fan), uefi::PercentOfDuty(duty));
}

}  // namespace board
