// One node of a tree inside a vertical list: a header with the bound value's text, an icon to expand it and one for an
// action, and beneath it the child widgets. Keys walk the shown nodes in reading order.
#pragma once

#include "gui/containers/focus_search.h"
#include "gui/layouts/tree_layout.h"
#include "gui/widgets/widget.h"

namespace gui {

class CVerticalListContainer;

class CTreeNodeContainer final : public CWidget {
 public:
  static constexpr ClassRecord kClass{"CTreeNodeContainer"};

  explicit CTreeNodeContainer(CView& parent);

  CView& GetChildHost() override { return node_view_; }
  void ApplyAttributes(const Layout& layout) override;
  // Collapses the node. A nested one stays hidden until its parent expands; one that is not normal, for good.
  void SetState(WidgetState state) override;

  void Expand() { SetExpanded(true); }
  void Collapse() { SetExpanded(false); }
  bool IsExpanded() const { return expanded_; }

  // The neighbours in reading order, or null.
  CTreeNodeContainer* NextVisible();
  CTreeNodeContainer* PreviousVisible();

  void Paint(gfx::Canvas& canvas) override;
  bool IsBlank() const override { return CWidget::IsBlank() && !expandable_ && !IsFocused() && !IsHovered(); }
  bool PaintsStraight() const override { return false; }
  void OnClick(const PointerEvent& event) override;
  void OnPointerEnter(const PointerEvent& event) override;
  void OnPointerLeave(const PointerEvent& event) override;
  bool OnKey(KeyAction action) override;
  void OnFocusGained() override;
  void OnFocusLost() override;
  void OnNotify(NotifyCode code) override;
  void LayoutWidth() override;
  void LayoutHeight() override;

 private:
  void OnValueChanged() override;
  void SetExpanded(bool expanded);
  void ObeyBroadcast(bool expand);

  CVerticalListContainer* FindEnclosingList() const;
  CTreeNodeContainer* FindParentNode() const;
  CTreeNodeContainer* FindChildNode(Heading heading) const;
  CTreeNodeContainer* Neighbour(Heading heading) {
    return heading == Heading::kForward ? NextVisible() : PreviousVisible();
  }
  void Step(Heading heading);
  void Page(Heading heading);
  void ScrollIntoView();

  CView& node_view_;
  CTextLabel& header_;
  CTreeLayout& layout_;
  ImageRef expanded_icon_;
  ImageRef collapsed_icon_;
  PerLook<ImageRef> action_icon_;
  bool expandable_ = false;
  bool expanded_ = false;
  bool over_action_ = false;
};

}  // namespace gui
