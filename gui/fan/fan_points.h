// The geometry of the fan curve editor: its scales, and where the points of a manual curve may go. All lengths are
// designed pixels, with temperature 0 at the left and full duty at the top.
#pragma once

#include "platform/uefi/fan_profile.h"

namespace gui {

inline constexpr int kFanGraphWidth = 495;
inline constexpr int kFanGraphHeight = 246;

constexpr int TemperatureAt(int x) { return (x * 200 + kFanGraphWidth) / (2 * kFanGraphWidth); }
constexpr int PercentAt(int y) { return ((kFanGraphHeight - y) * 200 + kFanGraphHeight) / (2 * kFanGraphHeight); }
constexpr int XOfTemperature(int degrees) { return (degrees * kFanGraphWidth + 50) / 100; }
constexpr int YOfPercent(int percent) { return ((100 - percent) * kFanGraphHeight + 50) / 100; }

// The first and the last point stay where they are, and only bound the others.
inline constexpr size_t kFirstMovablePoint = 1;
inline constexpr size_t kLastMovablePoint = uefi::FanCurve::kPoints - 2;

// Moves a point as near to `x` as it may come, which is five degrees from a movable neighbour.
void DragFanPoint(uefi::FanCurve& points, size_t index, int x);

// The same for `y`. Neighbours are pushed along, so that the duty never falls from left to right.
void DragFanPointVertical(uefi::FanCurve& points, size_t index, int y);

}  // namespace gui
