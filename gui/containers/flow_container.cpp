#include "gui/containers/flow_container.h"

#include <algorithm>

#include "gui/containers/focus_search.h"
#include "gui/core/focus_manager.h"
#include "gui/core/layout_scale.h"

namespace gui {
namespace {

constexpr int kBackdropInset = 3;  // Above and below, which keeps neighbouring highlights apart.

}  // namespace

CFlowContainer::CFlowContainer(CView& parent)
    : CWidget(parent),
      backdrop_(GetContentView().AddChild()),
      host_(GetContentView().AddChild()),
      layout_(host_.SetLayout<CFlowLayout>()) {
  // The list of a drop-down hangs out of its row.
  GetContentView().SetClipChildren(false);
  backdrop_.SetY(kBackdropInset);
  // At once, not deferred: the rows of a list then have their heights before the next is placed.
  layout_.on_height_changed = [this] { LayoutHeight(); };
  // A flow from the bottom corner depends on that height in turn.
  host_.AddListener(MakeRef<CUpdateNode>(host_, [this] { host_.Relayout(); }), kHeightChanged);
}

void CFlowContainer::ApplyAttributes(const Layout& layout) {
  CWidget::ApplyAttributes(layout);
  layout.Read(attr::Flow, layout_.mode);
  if (const auto length = layout.Get(attr::PaddingX)) layout_.margin.x = ScaleX(*length);
  if (const auto length = layout.Get(attr::PaddingY)) layout_.margin.y = ScaleY(*length);
  if (const auto length = layout.Get(attr::GapX)) layout_.spacing.x = ScaleX(*length);
  if (const auto length = layout.Get(attr::GapY)) layout_.spacing.y = ScaleY(*length);
  host_.Relayout();
  LayoutHeight();
}

void CFlowContainer::LayoutWidth() {
  CWidget::LayoutWidth();
  host_.SetWidth(GetContentView().GetWidth());
  backdrop_.SetWidth(GetContentView().GetWidth());
}

void CFlowContainer::LayoutHeight() {
  if (GetView().FitsHeight() || GetView().FitsToChildren()) {
    GetContentView().SetHeight(layout_.GetContentHeight());
  } else {
    CWidget::LayoutHeight();
  }
  host_.SetHeight(GetContentView().GetHeight());
  backdrop_.SetHeight(std::max(GetContentView().GetHeight() - 2 * kBackdropInset, 0));
}

bool CFlowContainer::MovesFocusOn(NotifyCode code) const {
  if (code == NotifyCode::kTab) return layout_.mode == FlowMode::kArrowsAndTab;
  return (code == NotifyCode::kLeft || code == NotifyCode::kRight) && layout_.mode != FlowMode::kPlain;
}

void CFlowContainer::OnNotify(NotifyCode code) {
  switch (code) {
    case NotifyCode::kLayoutChanged:
      // A popup raised itself within this row, and the row within its list.
      layout_.ApplyOrder(host_);
      if (!RestoreSiblingOrder(GetView())) GetView().NotifyAncestor(code);
      return;
    case NotifyCode::kFocusGained:
      ExtendFocusPath(GetView());
      SetHighlight(true, false);
      return Report({.event = WidgetEvent::kFocusEntered});
    case NotifyCode::kFocusLost:
      GetView().NotifyAncestor(code);
      SetHighlight(false, false);
      return Report({.event = WidgetEvent::kFocusLeft});
    case NotifyCode::kPointerEntered:
    case NotifyCode::kPointerLeft:
      return SetHighlight(focus_inside_, code == NotifyCode::kPointerEntered);
    default:
      if (!MovesFocusOn(code)) return GetView().NotifyAncestor(code);
      FocusIfFound(
          FindNeighbourWrapping(GetView(), host_, code == NotifyCode::kLeft ? Heading::kBackward : Heading::kForward));
  }
}

void CFlowContainer::SetHighlight(bool focus_inside, bool hover_inside) {
  focus_inside_ = focus_inside;
  const bool lit = focus_inside || hover_inside;
  if (const ImageRef image = style().image[Look::kFocused]) return ShowImage(GetView(), lit ? image : ImageRef());

  const gfx::Colour hovered = style().background[Look::kHovered];
  const gfx::Colour colour = !focus_inside && hovered != 0 ? hovered : style().background[Look::kFocused];
  backdrop_.SetBackgroundColour(lit ? colour : gfx::kTransparent);
}

}  // namespace gui
