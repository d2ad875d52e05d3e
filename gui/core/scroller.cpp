#include "gui/core/scroller.h"

#include <algorithm>
#include <cstdlib>

namespace gui {
namespace {

constexpr int kDeceleration = 1400;  // Pixels a second, each second.
constexpr int kShortestFling = 500;  // Milliseconds.
constexpr int kMillisecondsPerSecond = 1000;
// Reports that arrive in a burst measure absurd speeds. This one is beyond any hand, and keeps the sums below in range.
constexpr double kTopSpeed = 40'000;

int WholeSpeed(double speed) { return static_cast<int>(std::clamp(speed, -kTopSpeed, kTopSpeed)); }

int RestingPlace(int start, int speed, int grid) {
  const int stop = start + speed * std::abs(speed) / (2 * kDeceleration);
  if (grid == 0) return stop;
  const int step = speed < 0 ? -grid : grid;
  return step * ((stop + step / 2) / step);
}

}  // namespace

CScroller::CScroller(CView* view, Axes axes)
    : tracker_(view, axes),
      fling_({.easing = EaseOutQuad, .on_progress = [this](double eased) { OnFlingProgress(eased); }}) {}

void CScroller::BeginDrag() {
  fling_.Stop();
  tracker_.Begin();
}

void CScroller::EndDrag() {
  tracker_.End();
  const int speed_x = tracker_.freedom().horizontal() ? WholeSpeed(tracker_.GetReleaseSpeed().x) : 0;
  const int speed_y = tracker_.freedom().vertical() ? WholeSpeed(tracker_.GetReleaseSpeed().y) : 0;
  if (tracker_.GetView() == nullptr || (speed_x == 0 && speed_y == 0)) return;

  start_ = tracker_.GetView()->GetPosition();
  stop_ = {RestingPlace(start_.x, speed_x, snap_grid_.x), RestingPlace(start_.y, speed_y, snap_grid_.y)};
  const int braking_time = std::max(std::abs(speed_x), std::abs(speed_y)) * kMillisecondsPerSecond / kDeceleration;
  fling_.options().duration = std::max(braking_time, kShortestFling);
  fling_.Start();
}

void CScroller::OnFlingProgress(double eased) {
  CView* view = tracker_.GetView();
  if (view == nullptr) return;
  const Position wanted{Interpolate(start_.x, stop_.x, eased), Interpolate(start_.y, stop_.y, eased)};
  const Freedom& freedom = tracker_.freedom();
  freedom.Place(*view, wanted);
  // Against its limits the fling is over, however much time it has left; it would only fight the keys.
  const auto blocked = [](int from, int to, int place, const Limit& limit) {
    return from == to || limit.Clamp(place) != place;
  };
  if (blocked(start_.x, stop_.x, wanted.x, freedom.x) && blocked(start_.y, stop_.y, wanted.y, freedom.y)) fling_.Stop();
}

}  // namespace gui
