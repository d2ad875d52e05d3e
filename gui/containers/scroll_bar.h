// The viewport of a scrolling container. It clips a larger content view and lets the pointer drag and throw it. A
// vertical one shows a thumb at its right edge, which can be dragged too.
#pragma once

#include "gui/core/scroller.h"
#include "gui/render/component.h"

namespace gui {

class CScrollBar final : public CComponent {
 public:
  CScrollBar(CView& parent, Axes axes);

  // `content` is a child of this component's view.
  void SetContent(CView& content);

  // In the scroll bar's own coordinates; empty when there is no thumb.
  gfx::IntRect GetThumb() const;

  // Before the content is moved by other means.
  void StopFling() { scroller_.StopFling(); }

  void OnPointerDown(const PointerEvent& event) override;
  void OnPointerUp(const PointerEvent& event) override;
  void OnNotify(NotifyCode code) override;

 private:
  void UpdateLimits();
  void UpdateThumb();

  CScroller scroller_;
  CView& thumb_;
};

}  // namespace gui
