#include "board/monitor/fan_response.h"

#include <algorithm>

namespace board {
namespace {

using uefi::DutyOfPercent;
using uefi::FanMode;
using uefi::FanType;

FanResponse ManualResponse(FanType type, const uefi::FanSetting& setting) {
  FanResponse response{{{
      {setting.lower_temperature[type], DutyOfPercent(setting.lower_percent[type])},
      {setting.middle_temperature[type], DutyOfPercent(setting.middle_percent[type])},
      {setting.upper_temperature, DutyOfPercent(setting.upper_percent)},
  }}};
  if (type == FanType::kDc && setting.stops != 0) response.stop_below = response.points.front().degrees;
  return response;
}

}  // namespace

int32_t FanResponse::DutyAt(int32_t degrees) const {
  if (degrees < stop_below) return 0;
  if (degrees >= points.back().degrees) return uefi::kFullDuty;
  Point from{degrees, points.front().duty};
  for (const Point& to : points) {
    if (degrees < to.degrees) {
      return std::min(from.duty + (to.duty - from.duty) * (degrees - from.degrees) / (to.degrees - from.degrees),
                      uefi::kFullDuty);
    }
    from = to;
  }
  return uefi::kFullDuty;
}

FanResponse SavedResponse(uefi::FanId fan, FanType type, const uefi::FanSetting& setting,
                          const uefi::FanPresets& presets) {
  const FanMode mode = FanModeInUse(setting);
  if (mode == FanMode::kFullSpeed) return {};
  if (mode == FanMode::kManual) return ManualResponse(type, setting);

  const uefi::FanPresets::Standard& standard = presets.standard[IndexOf(fan)][type];
  FanResponse response;
  for (size_t index = 0; index < response.points.size(); ++index) {
    FanResponse::Point& point = response.points[index] = {standard.temperatures[index], standard.duties[index]};
    if (mode == FanMode::kTurbo) point.degrees -= presets.turbo_lead[type][index];
    if (mode == FanMode::kSilent) point.degrees += presets.silent_lag[type][index];
  }
  return response;
}

}  // namespace board
