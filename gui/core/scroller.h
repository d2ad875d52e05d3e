// Kinetic scrolling: a view follows the pointer and, when thrown, glides on and slows down evenly.
#pragma once

#include "gui/core/animation.h"
#include "gui/core/tracker.h"

namespace gui {

class CScroller {
 public:
  explicit CScroller(CView* view = nullptr, Axes axes = Axes::kBoth);

  // Its view and its freedom are those of the fling as well.
  CDragTracker& tracker() { return tracker_; }
  const CDragTracker& tracker() const { return tracker_; }
  // A fling then comes to rest on a multiple of the grid; 0 leaves an axis free.
  void SetSnapGrid(Position grid) { snap_grid_ = grid; }

  void BeginDrag();
  void EndDrag();
  void StopFling() { fling_.Stop(); }

 private:
  void OnFlingProgress(double eased);

  CDragTracker tracker_;
  CAnimation fling_;
  Position start_;
  Position stop_;
  Position snap_grid_;
};

}  // namespace gui
