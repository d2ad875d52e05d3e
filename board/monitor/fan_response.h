// The duty with which a channel of the fan controller answers each temperature.
#pragma once

#include <array>

#include "platform/uefi/fan_settings.h"

namespace board {

// Level up to its first point, straight from point to point, and at full duty from the last one on.
struct FanResponse {
  struct Point {
    int32_t degrees, duty;
  };

  int32_t DutyAt(int32_t degrees) const;

  std::array<Point, 3> points{};
  int32_t stop_below = INT8_MIN;
};

FanResponse SavedResponse(uefi::FanId fan, uefi::FanType type, const uefi::FanSetting& setting,
                          const uefi::FanPresets& presets);

}  // namespace board
