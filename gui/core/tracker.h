// Trackers move or resize a view with the pointer, between a Begin() at the press and an End() at the release.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "gui/core/events.h"
#include "gui/render/view.h"
#include "platform/base/ref.h"

namespace gui {

enum class Axes : uint8_t { kHorizontal, kVertical, kBoth };

// Where the two bounds contradict each other, `max` holds.
struct Limit {
  int Clamp(int value) const;

  std::optional<int> min = {};
  std::optional<int> max = {};
};

// What a tracker may do to its view's position or size.
struct Freedom {
  bool horizontal() const { return axes != Axes::kVertical; }
  bool vertical() const { return axes != Axes::kHorizontal; }
  // Moves `view` as close to `position` as is allowed.
  void Place(CView& view, Position position) const;

  Axes axes = Axes::kBoth;
  Limit x = {};
  Limit y = {};
};

class Tracker {
 public:
  Tracker(const Tracker&) = delete;
  Tracker& operator=(const Tracker&) = delete;

  CView* GetView() const { return view_.get(); }
  void SetView(CView* view) { view_ = view; }
  Freedom& freedom() { return freedom_; }
  const Freedom& freedom() const { return freedom_; }
  bool IsTracking() const { return tracking_; }

  // Does nothing without a view.
  void Begin();
  virtual void End();
  // The pointer has moved to this point of the screen.
  virtual void Move(Position pointer) = 0;

 protected:
  Tracker(CView* view, Axes axes) : view_(view), freedom_{.axes = axes} {}
  ~Tracker() { Tracker::End(); }

  virtual void OnBegin(CView& view) = 0;
  Position press() const { return press_; }

 private:
  Weak<CView> view_;
  Freedom freedom_;
  Position press_;
  bool tracking_ = false;
};

// Pixels a second.
struct Speed {
  double x = 0;
  double y = 0;
};

class CDragTracker final : public Tracker {
 public:
  explicit CDragTracker(CView* view = nullptr, Axes axes = Axes::kBoth) : Tracker(view, axes) {}

  void End() override;
  void Move(Position pointer) override;

  // The pointer holds the thumb of a scroll bar: the view moves against it, the faster the taller it is.
  void SetThumbMode(bool thumb_mode) { thumb_mode_ = thumb_mode; }
  // After End(). Zero unless the view was really thrown.
  Speed GetReleaseSpeed() const { return release_speed_; }

 private:
  void OnBegin(CView& view) override;
  void RecordSample(Position pointer);

  Position grip_;  // From the pointer to the view's corner.
  bool thumb_mode_ = false;
  Position last_pointer_;
  int64_t last_time_ = 0;
  std::array<Speed, 5> samples_{};
  size_t sample_count_ = 0;
  Speed release_speed_;
};

// Its limits are those of the width and the height.
class CResizeTracker final : public Tracker {
 public:
  explicit CResizeTracker(CView* view = nullptr, Axes axes = Axes::kBoth) : Tracker(view, axes) {}

  void Move(Position pointer) override;

 private:
  void OnBegin(CView& view) override;

  int start_width_ = 0;
  int start_height_ = 0;
};

}  // namespace gui
