#include "frontend/fans/fan_profiles.h"

#include <algorithm>
#include <optional>

#include "frontend/fans/fan_channel.h"
#include "platform/base/lifetime.h"
#include "platform/uefi/cached_variable.h"
#include "platform/uefi/fan_settings.h"
#include "platform/uefi/platform_data.h"
#include "platform/uefi/protocols.h"
#include "platform/uefi/variable.h"

namespace frontend {
namespace {

using uefi::DutyOfPercent;
using uefi::FanCurve;
using uefi::FanCurveProfile;
using uefi::FanId;
using uefi::FanMode;
using uefi::FanSetting;
using uefi::FanType;
using uefi::kFullDuty;
using uefi::PercentOfDuty;
using uefi::PerFanType;

constexpr int32_t kHighestManualTemperature = 75;
constexpr int32_t kPointSpacing = 5;  // Degrees.
constexpr PerFanType<int32_t> kUncalibratedDuty{.pwm = DutyOfPercent(20), .dc = DutyOfPercent(60)};
constexpr FanCurve kFullSpeedCurve{{0, 100, 100, 100, 100}, {kFullDuty, kFullDuty, kFullDuty, kFullDuty, kFullDuty}};

constexpr PerFanType<FanCurveProfile> BlankTemplates(FanId fan) {
  const auto blank = [fan](FanType type) {
    return FanCurveProfile{.id = fan,
                           .type = type,
                           .offers_stop = type == FanType::kDc && fan != FanId::kCpu,
                           .full_speed = kFullSpeedCurve,
                           .minimum_duty = kUncalibratedDuty[type]};
  };
  return {blank(FanType::kPwm), blank(FanType::kDc)};
}

// For the boot: other drivers keep the published protocol.
struct Profiles {
  // A fan's curves under either kind of control. The published ones are a copy of those in use.
  std::array<PerFanType<FanCurveProfile>, uefi::kFanCount> templates{
      BlankTemplates(FanId::kCpu), BlankTemplates(FanId::kFirstChassis), BlankTemplates(FanId::kSecondChassis)};
  uefi::FanProfileProtocol published{};
  size_t fan_count = 0;
};
Profiles& State() { return StateOf<Lifetime::kBoot, Profiles>(); }

template <typename Record>
Result<Record> ReadRecord() {
  return ReadAt<Record>(TRY(uefi::GetVariableAlloc(Record::kName, Record::kGuid)), 0);
}

// By how much the processor's sensor reads higher than the one that the fan controller follows.
uint8_t CpuTemperatureOffset() {
  auto* bytes = uefi::LocateProtocol<uefi::PlatformByteProtocol>();
  uint8_t offset = 0;
  if (bytes != nullptr && IsOk(bytes->CheckReady(bytes)))
    Discard(bytes->Read(bytes, bytes->kCpuTemperatureOffset, &offset));
  return offset;
}

int32_t MinimumDuty(FanId fan, FanType type) {
  const auto calibration = ReadRecord<uefi::FanCalibration>();
  const auto flag = ReadRecord<uefi::FanCalibrationFlags>().value_or({}).flags[IndexOf(fan)];
  if (!calibration || flag != uefi::FanCalibrationFlags::kFlagOf[type]) return kUncalibratedDuty[type];
  return DutyOfPercent(calibration->minimum_percent[IndexOf(fan)]);
}

void FillPresetCurves(FanCurveProfile& profile, FanType type, const uefi::FanPresets& presets) {
  const uefi::FanPresets::Standard& stored = presets.standard[IndexOf(profile.id)][type];
  FanCurve& standard = profile.standard;
  std::ranges::copy(stored.temperatures, standard.x.begin());
  std::ranges::copy(stored.duties, standard.y.begin());
  standard.y.back() = kFullDuty;
  if (profile.id == FanId::kCpu) {
    const uint8_t offset = CpuTemperatureOffset();
    standard.x[1] -= offset;
    if (type == FanType::kPwm) standard.x[2] -= offset;
  }

  profile.turbo = profile.silent = standard;
  for (size_t point = 0; point < FanCurve::kPoints; ++point) {
    profile.turbo.x[point] -= presets.turbo_lead[type][point];
    profile.silent.x[point] += presets.silent_lag[type][point];
  }
}

void FillManualCurve(FanCurveProfile& profile, FanType type, const FanSetting& setting) {
  profile.manual = {
      .x = {0, setting.lower_temperature[type], setting.middle_temperature[type], setting.upper_temperature,
            kHighestManualTemperature},
      .y = {profile.minimum_duty, DutyOfPercent(setting.lower_percent[type]),
            DutyOfPercent(setting.middle_percent[type]), DutyOfPercent(setting.upper_percent), kFullDuty}};
  LimitCurveTemperatures(profile.manual, profile.minimum_temperature);
}

void BuildFanProfile(FanId fan, const FanSetting& setting, const uefi::FanPresets& presets) {
  const FanType type_in_use = FanTypeInUse(fan, setting, ReadRecord<uefi::DetectedFans>().value_or({}));
  PerFanType<FanCurveProfile>& templates = State().templates[IndexOf(fan)];
  templates[type_in_use].minimum_duty = MinimumDuty(fan, type_in_use);
  for (const FanType type : {FanType::kPwm, FanType::kDc}) {
    FanCurveProfile& profile = templates[type];
    profile.mode = FanModeInUse(setting);
    profile.type = fan == FanId::kCpu ? FanType::kNoChoice : type;
    profile.stops = profile.offers_stop && setting.stops != 0;
    FillPresetCurves(profile, type, presets);
    FillManualCurve(profile, type, setting);
  }
  State().published.fans[IndexOf(fan)] = templates[type_in_use];
}

void StoreManualCurve(FanSetting& setting, FanType type, const FanCurve& points, int32_t minimum_duty) {
  const auto percent = [](int32_t duty) { return static_cast<uint8_t>(std::min(PercentOfDuty(duty), 100)); };
  setting.lower_temperature[type] = static_cast<uint8_t>(points.x[1]);
  setting.middle_temperature[type] = static_cast<uint8_t>(points.x[2]);
  setting.upper_temperature = static_cast<uint8_t>(std::min(points.x[3], kHighestManualTemperature));
  setting.lower_percent[type] = percent(std::max(points.y[1], minimum_duty));
  setting.middle_percent[type] = percent(points.y[2]);
  setting.upper_percent = percent(points.y[3] < minimum_duty ? kFullDuty : points.y[3]);
}

}  // namespace

void BuildFanProfiles() {
  const auto* settings = uefi::CachedRecord<uefi::FanSettings>();
  const auto* presets = uefi::CachedRecord<uefi::FanPresets>();
  State().fan_count = 0;
  if (settings == nullptr || presets == nullptr) return;

  for (const FanId fan : uefi::kFanIds) BuildFanProfile(fan, settings->fans[IndexOf(fan)], *presets);
  State().fan_count = uefi::kFanCount;
  uefi::Handle handle = nullptr;
  Discard(uefi::InstallProtocol(handle, State().published));
}

std::span<const FanCurveProfile> PublishedFanProfiles() {
  return std::span(State().published.fans).first(State().fan_count);
}

void LimitCurveTemperatures(FanCurve& curve, int32_t minimum) {
  auto& x = curve.x;
  x[0] = minimum;
  for (size_t point = 1; point < x.size(); ++point, minimum += kPointSpacing) x[point] = std::max(x[point], minimum);
  x[4] = std::min(x[4], kHighestManualTemperature);
  x[3] = std::min(x[3], x[4]);
  x[2] = std::min(x[2], x[3] - kPointSpacing);
  x[1] = std::min(x[1], x[2] - kPointSpacing);
}

FanCurve ScaleFanCurvePoints(const FanCurve& curve, int width, int height) {
  FanCurve scaled{};
  for (size_t point = 0; point < FanCurve::kPoints; ++point) {
    scaled.x[point] = (width * curve.x[point] + 50) / 100;
    scaled.y[point] = (height * (100 - PercentOfDuty(curve.y[point])) + 50) / 100;
  }
  return scaled;
}

FanCurveProfile ScaleFanProfile(FanCurveProfile profile, int width, int height) {
  for (FanCurve* curve : {&profile.standard, &profile.turbo, &profile.silent, &profile.full_speed, &profile.manual}) {
    *curve = ScaleFanCurvePoints(*curve, width, height);
  }
  return profile;
}

void SwitchFanType(FanId fan, FanType type) {
  SwitchFanHeader(fan, type);
  State().published.fans[IndexOf(fan)] = State().templates[IndexOf(fan)][type];
}

void ApplyFanSettings(FanId fan, FanMode mode, const FanCurve& points, FanType type, bool stops) {
  auto* settings = uefi::CachedRecord<uefi::FanSettings>();
  if (settings == nullptr) return;
  FanSetting& setting = settings->fans[IndexOf(fan)];
  FanCurveProfile& published = State().published.fans[IndexOf(fan)];
  FanCurveProfile& profile = State().templates[IndexOf(fan)][type];
  if (type == FanType::kNoChoice) profile.type = type = FanType::kPwm;

  published.mode = mode;
  if (mode == FanMode::kFullSpeed) {
    setting.control = uefi::FanControl::kFullSpeed;
  } else {
    setting.control = type == FanType::kDc ? uefi::FanControl::kDc : uefi::FanControl::kPwm;
    setting.mode = static_cast<uint8_t>(mode);
  }
  if (mode == FanMode::kManual) {
    if (profile.offers_stop) setting.stops = published.stops = stops;
    profile.manual = published.manual = points;
    StoreManualCurve(setting, type, points, published.minimum_duty);
  }
  ProgramFanChannel(profile, mode, profile.offers_stop && stops);
}

}  // namespace frontend
