#include "gui/core/tracker.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "gui/core/application.h"
#include "gui/core/clock.h"

namespace gui {
namespace {

// A pointer that ends up no further than this from the press has not thrown anything.
constexpr int kThrowThreshold = 10;
// Dragging a thumb this far scrolls by the whole height of the content.
constexpr int kThumbTravel = 456;
constexpr double kMicrosecondsPerSecond = 1e6;
// Two reports in the same microsecond are taken to be this far apart.
constexpr int64_t kShortestSampleMicroseconds = 1000;

}  // namespace

int Limit::Clamp(int value) const {
  if (min) value = std::max(value, *min);
  return max ? std::min(value, *max) : value;
}

void Freedom::Place(CView& view, Position position) const {
  view.SetPosition({horizontal() ? x.Clamp(position.x) : view.GetX(), vertical() ? y.Clamp(position.y) : view.GetY()});
}

void Tracker::Begin() {
  if (!view_) return;
  CApplication& application = CApplication::Instance();
  press_ = application.GetPointer();
  if (!std::exchange(tracking_, true)) application.trackers_.push_back(this);
  OnBegin(*GetView());
}

void Tracker::End() {
  if (std::exchange(tracking_, false)) std::erase(CApplication::Instance().trackers_, this);
}

void CDragTracker::OnBegin(CView& view) {
  grip_ = view.GetAbsPosition() - press();
  last_pointer_ = press();
  last_time_ = NowMicroseconds();
  sample_count_ = 0;
}

void CDragTracker::Move(Position pointer) {
  RecordSample(pointer);
  CView* view = GetView();
  if (view == nullptr) return;
  if (thumb_mode_) {
    pointer.y = press().y + static_cast<int>(int64_t{press().y - pointer.y} * view->GetHeight() / kThumbTravel);
  }
  const Position origin = view->GetAbsPosition() - view->GetPosition();
  freedom().Place(*view, pointer + grip_ - origin);
}

void CDragTracker::RecordSample(Position pointer) {
  const int64_t now = NowMicroseconds();
  const int64_t microseconds = now - std::exchange(last_time_, now);
  const double per_second =
      kMicrosecondsPerSecond / static_cast<double>(microseconds > 0 ? microseconds : kShortestSampleMicroseconds);
  const Position travel = pointer - std::exchange(last_pointer_, pointer);
  samples_[sample_count_++ % samples_.size()] = {travel.x * per_second, travel.y * per_second};
}

void CDragTracker::End() {
  const Position travel = CApplication::Instance().GetPointer() - press();
  const bool thrown = IsTracking() && !thumb_mode_ && sample_count_ >= samples_.size() &&
                      std::max(std::abs(travel.x), std::abs(travel.y)) > kThrowThreshold;
  Tracker::End();
  release_speed_ = {};
  if (!thrown) return;

  Speed sum;
  for (const Speed& sample : samples_) sum = {sum.x + sample.x, sum.y + sample.y};
  const auto count = static_cast<double>(samples_.size());
  release_speed_ = {sum.x / count, sum.y / count};
}

void CResizeTracker::OnBegin(CView& view) {
  start_width_ = view.GetWidth();
  start_height_ = view.GetHeight();
}

void CResizeTracker::Move(Position pointer) {
  CView* view = GetView();
  if (view == nullptr) return;
  const Position travel = pointer - press();
  if (freedom().horizontal()) view->SetWidth(freedom().x.Clamp(start_width_ + travel.x));
  if (freedom().vertical()) view->SetHeight(freedom().y.Clamp(start_height_ + travel.y));
}

}  // namespace gui
