// Containers whose items the user puts in order with the pointer. The keyboard focus follows the new order.
#pragma once

#include "gui/layouts/drag_layout.h"
#include "gui/widgets/widget.h"

namespace gui {

// Items in rows. It reports nothing.
class CDragListContainer final : public CWidget {
 public:
  explicit CDragListContainer(CView& parent);

  void ApplyAttributes(const Layout& layout) override;
  CView& GetChildHost() override { return host_; }

  void OnPointerUp(const PointerEvent& event) override;
  bool OnKey(KeyAction action) override;
  void OnNotify(NotifyCode code) override;
  void LayoutWidth() override;
  void LayoutHeight() override;

 private:
  CView& host_;
  CDragLayout& layout_;
};

// Items in one scrolling line. Binding an ItemOrder gives them their ids; each drop reports the ids in their new order.
// '+' and '-' move the focused item one place towards the start or the end, which counts as a drop.
class CScrollDragListContainer final : public CWidget {
 public:
  explicit CScrollDragListContainer(CView& parent);

  void ResetDragListScroll();

  void ApplyAttributes(const Layout& layout) override;
  CView& GetChildHost() override { return line_; }

  void OnPointerUp(const PointerEvent& event) override;
  bool OnKey(KeyAction action) override;
  void OnNotify(NotifyCode code) override;
  void LayoutWidth() override;
  void LayoutHeight() override;

 private:
  void OnValueChanged() override;
  void DropAndReport();
  bool MoveFocusedItem(bool forward);
  bool FocusNeighbour(bool forward);
  bool FocusAndReveal(CView* target);

  CView& viewport_;
  CView& line_;
  CScrollDragLayout& layout_;
  int cross_extra_ = 0;
};

}  // namespace gui
