// The variables in which setup and the board keep what they know about the fans.
#pragma once

#include <array>

#include "platform/uefi/board_setup.h"
#include "platform/uefi/fan_profile.h"

namespace uefi {

inline constexpr Guid kSetupVariableGuid = board_setup::kSetupGuid;  // The fans' records share its GUID.

enum class FanControl : uint8_t { kFullSpeed, kDetect, kDc, kPwm };

// One value for each kind of control.
template <typename T>
struct PerFanType {
  constexpr T& operator[](FanType type) { return type == FanType::kDc ? dc : pwm; }
  constexpr const T& operator[](FanType type) const { return type == FanType::kDc ? dc : pwm; }

  T pwm, dc;
};

// What the user chose for a fan. The three points are those of the manual curve.
struct FanSetting {
  FanControl control;
  uint8_t mode;
  uint8_t unused_2_and_3[2];
  uint8_t low_speed_limit;  // In hundreds of RPM, less one; 0 for none.
  uint8_t upper_temperature, upper_percent;
  PerFanType<uint8_t> middle_temperature, middle_percent;
  PerFanType<uint8_t> lower_temperature, lower_percent;
  uint8_t stops;
  uint8_t unused_16_and_17[2];
};

struct FanSettings {
  static constexpr const char16_t* kName = u"ZeFan";
  static constexpr Guid kGuid = kSetupVariableGuid;

  std::array<FanSetting, kFanCount> fans;
};
static_assert(sizeof(FanSettings) == 54);

// The board's ready-made curves.
struct FanPresets {
  static constexpr const char16_t* kName = u"ZeFanConfig";
  static constexpr Guid kGuid = kSetupVariableGuid;

  using Temperatures = std::array<uint8_t, FanCurve::kPoints>;
  struct Standard {
    Temperatures temperatures;
    std::array<uint8_t, FanCurve::kPoints - 1> duties;  // The last point is at full duty.
  };

  std::array<PerFanType<Standard>, kFanCount> standard;
  PerFanType<Temperatures> turbo_lead;  // How much sooner than the Standard curve each point is reached,
  PerFanType<Temperatures> silent_lag;  // and how much later.
};
static_assert(sizeof(FanPresets) == 74);

// The least duty at which each fan was seen to turn,
struct FanCalibration {
  static constexpr const char16_t* kName = u"FanCalibrateData";
  static constexpr Guid kGuid = "948343AC-A700-4FAB-91C1-AC27C16A0CC3"_guid;

  std::array<uint8_t, kFanCount> minimum_percent;
};

// and the kind of control under which that was.
struct FanCalibrationFlags {
  static constexpr const char16_t* kName = u"FanCalibrateFlag";
  static constexpr Guid kGuid = kSetupVariableGuid;

  enum class Flag : uint32_t { kNone, kDc, kPwm };
  static constexpr PerFanType<Flag> kFlagOf{.pwm = Flag::kPwm, .dc = Flag::kDc};

  std::array<Flag, kFanCount> flags;
};

// What the board found plugged into its fan headers.
struct DetectedFans {
  static constexpr const char16_t* kName = u"SetupHWMFeatures";
  static constexpr Guid kGuid = kSetupVariableGuid;

  static constexpr std::array<size_t, kFanCount> kHeaderOfFan{0, 2, 3};
  static constexpr uint8_t kDcFan = 1;

  std::array<uint8_t, 7> headers;
};

constexpr FanType FanTypeInUse(FanId fan, const FanSetting& setting, const DetectedFans& detected) {
  const bool dc = setting.control < FanControl::kDc
                      ? detected.headers[DetectedFans::kHeaderOfFan[IndexOf(fan)]] == DetectedFans::kDcFan
                      : setting.control == FanControl::kDc;
  return dc ? FanType::kDc : FanType::kPwm;
}

constexpr FanMode FanModeInUse(const FanSetting& setting) {
  if (setting.control == FanControl::kFullSpeed) return FanMode::kFullSpeed;
  const auto mode = static_cast<FanMode>(setting.mode);
  return mode <= FanMode::kFullSpeed ? mode : FanMode::kStandard;
}

}  // namespace uefi
