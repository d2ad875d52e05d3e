// The base of the widgets that are no containers. Their look follows the pointer, the focus and their state.
#pragma once

#include "gui/widgets/widget.h"

namespace gui {

class CItemWidget : public CWidget {
 public:
  void ApplyAttributes(const Layout& layout) final;
  void SetState(WidgetState state) override;

  // A widget that is disabled or hidden ignores the pointer.
  void OnPointerEnter(const PointerEvent& event) override;
  void OnPointerLeave(const PointerEvent& event) override;
  void OnFocusGained() override;
  void OnFocusLost() override;

  void LayoutWidth() final;
  void LayoutHeight() final;

 protected:
  using CWidget::CWidget;

  // Takes the attributes of the class itself, after the common ones.
  virtual void ReadAttributes(const Layout& /*layout*/) {}
  // Places the widget's parts in the content view. It may resize the widget.
  virtual void ArrangeParts() {}
  virtual void OnHoverChanged(const PointerEvent& /*event*/) {}

  // Lets the widget around this one show that it is hovered too.
  void PassHoverOn(const PointerEvent& event);
  void Rearrange();
  void FillContent(CView& part) const;
  int content_width() const { return GetContentView().GetWidth(); }
  int content_height() const { return GetContentView().GetHeight(); }
  void SetContentWidth(int width) { GetView().SetWidth(width + 2 * padding().x); }
  void SetContentHeight(int height) { GetView().SetHeight(height + 2 * padding().y); }

  // The size follows the widget's text. Its view does not get these flags, as the parts in turn follow the view.
  bool FitsHeight() const { return fits_height_; }
  bool FitsWidth() const { return fits_width_; }

  gfx::Colour TextColour() const { return style().text.Nearest(GetLook()); }
  // The attributes' text size, or else `usual`, which is of the 1024 x 768 design.
  int TextSize(int usual) const;
  void UpdateBackground() { GetView().SetBackgroundColour(style().background.Nearest(GetLook())); }

 private:
  bool fits_height_ = false;
  bool fits_width_ = false;
  bool arranging_ = false;
};

// An item that a click or Enter activates.
class CPressableWidget : public CItemWidget {
 public:
  void OnClick(const PointerEvent& event) override;
  bool OnKey(KeyAction action) override;

 protected:
  using CItemWidget::CItemWidget;
};

}  // namespace gui
