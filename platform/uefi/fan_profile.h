// The curves of the board's fans, as setup publishes them to other drivers.
#pragma once

#include <array>

#include "platform/uefi/types.h"

namespace uefi {

enum class FanId : uint32_t { kCpu = 14, kFirstChassis = 15, kSecondChassis = 16 };
inline constexpr std::array kFanIds{FanId::kCpu, FanId::kFirstChassis, FanId::kSecondChassis};
inline constexpr size_t kFanCount = kFanIds.size();

constexpr size_t IndexOf(FanId fan) { return static_cast<size_t>(fan) - static_cast<size_t>(FanId::kCpu); }

enum class FanMode : uint32_t { kStandard, kSilent, kTurbo, kManual, kFullSpeed };
enum class FanType : uint32_t { kPwm, kDc, kNoChoice };

inline constexpr int32_t kFullDuty = 255;

constexpr int32_t DutyOfPercent(int32_t percent) { return (percent * kFullDuty + 50) / 100; }
constexpr int32_t PercentOfDuty(int32_t duty) { return (duty * 200 + kFullDuty) / (2 * kFullDuty); }

// Temperatures in degrees and duties out of kFullDuty. In the copies that widgets get, both are pixels.
struct FanCurve {
  static constexpr size_t kPoints = 5;

  std::array<int32_t, kPoints> x;
  std::array<int32_t, kPoints> y;

  bool operator==(const FanCurve&) const = default;
};

struct FanCurveProfile {
  // Null for a value that is no mode.
  constexpr const FanCurve* CurveOf(FanMode wanted) const {
    const std::array by_mode{&standard, &silent, &turbo, &manual, &full_speed};
    const auto index = static_cast<size_t>(wanted);
    return index < by_mode.size() ? by_mode[index] : nullptr;
  }

  FanId id;
  FanMode mode;
  FanType type;
  bool offers_stop;
  bool stops;  // In manual mode, below the temperature of the curve's second point.
  uint16_t reserved;
  FanCurve standard, turbo, silent, full_speed, manual;
  int32_t minimum_temperature;
  int32_t minimum_duty;
};
static_assert(sizeof(FanCurveProfile) == 224);

struct FanProfileProtocol {
  static constexpr Guid kGuid = "668A01C6-3A88-4C0A-9152-A1B83FB84196"_guid;

  std::array<FanCurveProfile, kFanCount> fans;
};

// Setup installs a null interface under this GUID whenever the user asks for the fans to be calibrated.
inline constexpr Guid kFanSettingsChangeGuid = "11E1E16E-6536-45B2-B4BD-1BD92C0516DC"_guid;

}  // namespace uefi
