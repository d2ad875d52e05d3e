#include "board/monitor/sensors.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "board/monitor/fans.h"
#include "board/monitor/inventory.h"
#include "board/monitor/supplies.h"
#include "platform/uefi/board_monitor.h"
#include "platform/uefi/event.h"
#include "platform/uefi/protocols.h"

namespace board {
namespace {

using uefi::FanId;
using uefi::Sensor;

constexpr uefi::Duration kStep = uefi::Milliseconds(250);
constexpr int kStepsToSettle = 60;

// The share of the way to its settled value that each covers in a step.
constexpr float kFanAgility = 0.4F;
constexpr float kProcessorAgility = 0.08F;
constexpr float kBoardAgility = 0.04F;

constexpr float kRoomDegrees = 24;
constexpr float kThrottleDegrees = 95;
constexpr float kIdleWatts = 14;
constexpr float kWattsPerGigahertzAtOneVolt = 5;

// Watts that are carried off for each degree above the surrounding air.
struct Cooler {
  float Rise(float watts, float rpm) const { return watts / (at_rest + per_rpm * rpm); }

  float at_rest, per_rpm;
};
constexpr Cooler kProcessorCooler{0.6F, 0.0008F};
constexpr Cooler kCaseCooler{1.6F, 0.0012F};

struct Climate {
  float& Rpm(FanId fan) { return rpm[IndexOf(fan)]; }

  float processor_degrees = kRoomDegrees;
  float board_degrees = kRoomDegrees;
  std::array<float, uefi::kFanCount> rpm{};
  uint32_t step = 0;
};
constinit Climate climate;

// The processor's work comes and goes: between -1 and 1, as the sum of a slow and a quick swing.
float Load() {
  const auto swing = [](uint32_t period) {
    const uint32_t phase = climate.step % period;
    return static_cast<float>(std::min(phase, period - phase)) * 4 / static_cast<float>(period) - 1;
  };
  return (2 * swing(370) + swing(86)) / 3;
}

float ProcessorWatts() {
  constexpr float kLoadShare = 0.25F;
  const float volts = static_cast<float>(CoreMillivolts()) / 1000;
  const float gigahertz = static_cast<float>(Clocks().processor_mhz) / 1000;
  return (kIdleWatts + kWattsPerGigahertzAtOneVolt * gigahertz * volts * volts) * (1 + kLoadShare * Load());
}

void Approach(float& value, float settled, float agility) { value += (settled - value) * agility; }

void EFIAPI Advance(uefi::EventHandle, void*) {
  ++climate.step;
  for (const FanId fan : uefi::kFanIds) {
    const int32_t settled = SettledRpm(fan, static_cast<int32_t>(climate.processor_degrees));
    Approach(climate.Rpm(fan), static_cast<float>(settled), kFanAgility);
  }
  const float watts = ProcessorWatts();
  const float case_rpm = climate.Rpm(FanId::kFirstChassis) + climate.Rpm(FanId::kSecondChassis);
  Approach(climate.board_degrees, kRoomDegrees + kCaseCooler.Rise(watts, case_rpm), kBoardAgility);
  const float settled = climate.board_degrees + kProcessorCooler.Rise(watts, climate.Rpm(FanId::kCpu));
  Approach(climate.processor_degrees, std::min(settled, kThrottleDegrees), kProcessorAgility);
}

uint64_t EFIAPI ReadTenthsOfDegree(Sensor sensor) {
  if (sensor == Sensor::kCpuTemperature) return static_cast<uint64_t>(climate.processor_degrees * 10);
  return sensor == Sensor::kBoardTemperature ? static_cast<uint64_t>(climate.board_degrees * 10) : 0;
}

// Every rail sags a little under load.
uint64_t UnderLoad(uint32_t millivolts) {
  constexpr float kSag = 0.004F;
  return static_cast<uint64_t>(static_cast<float>(millivolts) * (1 - kSag * Load()));
}

uint64_t EFIAPI ReadMillivolts(Sensor sensor) {
  switch (sensor) {
    case Sensor::kCoreVoltage:
      return UnderLoad(CoreMillivolts());
    case Sensor::kRail3V3:
      return UnderLoad(3'320);
    case Sensor::kRail5V:
      return UnderLoad(5'040);
    case Sensor::kRail12V:
      return UnderLoad(12'090);
    default:
      return 0;
  }
}

uint64_t EFIAPI ReadRpm(Sensor sensor) {
  switch (sensor) {
    case Sensor::kCpuFan:
      return static_cast<uint64_t>(std::lround(climate.Rpm(FanId::kCpu)));
    case Sensor::kFirstChassisFan:
      return static_cast<uint64_t>(std::lround(climate.Rpm(FanId::kFirstChassis)));
    case Sensor::kSecondChassisFan:
      return static_cast<uint64_t>(std::lround(climate.Rpm(FanId::kSecondChassis)));
    default:
      return 0;
  }
}

constinit uefi::SensorProtocol sensors = {ReadTenthsOfDegree, ReadMillivolts, ReadRpm};

}  // namespace

Status PublishSensors() {
  for (int step = 0; step < kStepsToSettle; ++step) Advance(nullptr, nullptr);
  TRY(uefi::Event::Timer(uefi::TimerDelay::kPeriodic, kStep, Advance)).Release();
  uefi::Handle handle = nullptr;
  return uefi::InstallProtocol(handle, sensors);
}

}  // namespace board
