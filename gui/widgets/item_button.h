// The common push button. Enter or a click activates it or, as with tabs, merely getting the focus.
#pragma once

#include "gui/widgets/face_button.h"

namespace gui {

class CItemButton final : public CFaceButton {
 public:
  explicit CItemButton(CView& parent) : CFaceButton(parent) {}

  void Activate() override;
  void UpdateStateColours() override;
  void OnClick(const PointerEvent& event) override;
  void OnFocusGained() override;
  void OnFocusLost() override;

 private:
  void ReadAttributes(const Layout& layout) override;
  void OnHoverChanged(const PointerEvent& event) override;
  void ReportHover(WidgetEvent event);

  bool activate_on_focus_ = false;
  bool activate_when_disabled_ = false;
  bool report_hover_ = false;
};

}  // namespace gui
