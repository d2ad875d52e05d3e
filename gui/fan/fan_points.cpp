/*
 * Keeps a dragged point within the bounds its neighbours set, sideways by clamping it and
 * vertically by moving the neighbours too.
 */
#include "gui/fan/fan_points.h"

#include <algorithm>

namespace gui {

void DragFanPoint(uefi::FanCurve& points, size_t index, int x) {
  constexpr int kSpacing = 5;
  const int coolest = TemperatureAt(points.x[index - 1]) + (index > kFirstMovablePoint ? kSpacing : 0);
  // With neighbours at 40 and 60 degrees, both movable, the point may go from 45 to 55.
  const int warmest = TemperatureAt(points.x[index + 1]) - (index < kLastMovablePoint ? kSpacing : 0);
  // A stored curve may leave a point no room at all.
  if (coolest <= warmest) points.x[index] = std::clamp(x, XOfTemperature(coolest), XOfTemperature(warmest));
}

void DragFanPointVertical(uefi::FanCurve& points, size_t index, int y) {
  y = std::clamp(std::max(std::min(y, points.y.front()), points.y.back()), 0, kFanGraphHeight);
  // A larger y is a lower duty. With y at 200, 150 and 100, taking the middle point to 80 gives
  // 200, 80 and 80.
  for (size_t other = kFirstMovablePoint; other <= kLastMovablePoint; ++other) {
    if (other <= index) points.y[other] = std::max(points.y[other], y);
    if (other >= index) points.y[other] = std::min(points.y[other], y);
  }
}

}  // namespace gui
