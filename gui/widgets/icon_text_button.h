// A row of a list that the user edits. Enter and plain clicks do nothing; it has two actions instead, and reports which
// one as the value of kActivated.
#pragma once

#include "gui/widgets/face_button.h"

namespace gui {

class CIconTextButton final : public CFaceButton {
 public:
  static constexpr uint64_t kRemove = 0;    // Delete, or a click on the icon at the right edge.
  static constexpr uint64_t kShortcut = 3;  // F4, or the third pointer button.

  explicit CIconTextButton(CView& parent);

  void Activate() override;
  void UpdateStateColours() override;
  void OnClick(const PointerEvent& event) override;
  void OnOtherButton(const PointerEvent& event) override;
  void OnPointerEnter(const PointerEvent& event) override;
  void OnFocusLost() override;
  bool OnKey(KeyAction action) override;

 private:
  void ReadAttributes(const Layout& layout) override;
  void ArrangeParts() override;
  bool HasActionIcon() const { return action_icon_[Look::kNormal] && action_icon_[Look::kHovered]; }
  bool IsInActionStrip(const PointerEvent& event) const;
  bool IsOnActionIcon(const PointerEvent& event) const;

  CView& action_;
  PerLook<ImageRef> action_icon_;
  bool over_action_ = false;
};

}  // namespace gui
