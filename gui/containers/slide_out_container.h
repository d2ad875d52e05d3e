// A panel that slides in from the right when the pointer touches its top right corner, and out again when the pointer
// leaves it to the left. Its items take the focus only while it is open. Once closed, it is hidden.
#pragma once

#include "gui/core/animation.h"
#include "gui/layouts/linear_layout.h"
#include "gui/widgets/widget.h"

namespace gui {

class CSlideOutContainer final : public CWidget {
 public:
  explicit CSlideOutContainer(CView& parent);

  CView& GetChildHost() override { return panel_; }
  void ApplyAttributes(const Layout& layout) override;
  bool IsOpen() const { return open_; }

  void OnPointerEnter(const PointerEvent& event) override;
  void OnPointerLeave(const PointerEvent& event) override;
  bool OnKey(KeyAction action) override;
  void OnNotify(NotifyCode code) override;
  void LayoutWidth() override;
  void LayoutHeight() override;

 private:
  void Slide(bool open);
  void SetSlideOutItemsFocusable(bool focusable);
  void Place(double distance_out, bool visible);

  CView& panel_;
  CLinearLayout& layout_;
  CAnimation slide_;
  std::optional<Position> rest_;  // Taken at the first opening.
  bool open_ = false;
};

}  // namespace gui
