// What every widget has before it shows a value: a frame, a content view inside it, and the means to be dragged.
#pragma once

#include "gui/core/scroller.h"
#include "gui/core/tracker.h"
#include "gui/render/component.h"

namespace gui {

// The view's shadow, border and fill flags say which parts are drawn.
struct Frame {
  gfx::Colour fill = 0;
  gfx::Colour border = 0;
  gfx::Colour shadow = gfx::kBlack;
  int corner_radius = 0;
  int inset = 3;  // From the edge of the view: room for the border and the shadow.
};

// What dragging the widget does. If several are set, the first holds; with none, presses go to the parent.
struct DragBehaviour {
  bool move = false;
  bool resize = false;
  bool scroll = false;
};

class CWidgetBase : public CComponent {
 public:
  // It clips its children.
  CView& GetContentView() const { return content_; }

  DragBehaviour& drag_behaviour() { return drag_; }
  CDragTracker& move_tracker() { return move_tracker_; }
  bool IsBeingDragged() const { return move_tracker_.IsTracking(); }

  void Paint(gfx::Canvas& canvas) override;
  // A widget that paints more than its frame must answer false to both.
  bool IsBlank() const override { return !HasFrame(); }
  // A frame is a few runs of one colour, once its corners are known; only a shadow has to be blurred.
  bool PaintsStraight() const override { return !GetView().IsShadowEnabled(); }
  void OnPointerDown(const PointerEvent& event) override;
  void OnPointerUp(const PointerEvent& event) override;
  // The content view gets the view's size less the padding on both sides.
  void LayoutWidth() override;
  void LayoutHeight() override;

 protected:
  explicit CWidgetBase(CView& parent);

  Frame& frame() { return frame_; }
  bool HasFrame() const;
  void ShowFrame(bool shown);
  void SetFrameColours(gfx::Colour border, gfx::Colour fill);

  Position padding() const { return content_.GetPosition(); }

 private:
  CView& content_;
  Frame frame_;
  DragBehaviour drag_;
  CDragTracker move_tracker_;
  CResizeTracker resize_tracker_;
  CScroller scroller_;
};

}  // namespace gui
