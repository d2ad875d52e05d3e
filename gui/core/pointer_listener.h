// Turns what the pointer does into events for views: it finds the view under the pointer, follows the hovered and the
// pressed one, and recognises clicks. Positions are on the screen.
#pragma once

#include <optional>

#include "gui/core/events.h"
#include "gui/render/view.h"
#include "platform/base/ref.h"

namespace gui {

class CPointerListener {
 public:
  // Only this view and its descendants get events.
  void SetRoot(CView* root) { root_ = root; }

  void Move(Position pointer);
  void LeftDown(Position pointer);
  void LeftUp(Position pointer);
  // No view acts on the right button, but the one under it counts as pressed until the next left release.
  void RightButton(Position pointer);
  void OtherButton(Position pointer);

  // Releases the pressed view without a click.
  void CancelPress();
  // Forgets the hovered and the pressed view without telling them.
  void ForgetViews();

 private:
  Ref<CView> HitTest(Position pointer) const;

  Weak<CView> root_;
  Weak<CView> hovered_;
  Weak<CView> pressed_;
  std::optional<Position> press_;  // None once the press can no longer become a click.
};

}  // namespace gui
