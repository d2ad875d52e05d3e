/*
 * Stacks items in a view that slides behind a viewport. That view is a child of the scroll bar's
 * view, which in turn lies in the content view. Along the list it takes its size from the items;
 * across it, the two layout passes give it the size of the content view.
 */
#include "gui/containers/list_container.h"

#include "gui/core/layout_scale.h"

namespace gui {

CListContainer::CListContainer(CView& parent, Orientation orientation)
    : CWidget(parent),
      orientation_(orientation),
      scroll_bar_(
          Create<CScrollBar>(GetContentView(), orientation == Orientation::kVertical ? Axes::kVertical : Axes::kBoth)),
      items_(scroll_bar_.GetView().AddChild()),
      layout_(items_.SetLayout<CLinearLayout>()) {
  scroll_bar_.SetContent(items_);
  layout_.vertical = orientation == Orientation::kVertical;
  items_.SetFitHeight(layout_.vertical);
  items_.SetFitWidth(!layout_.vertical);
  items_.SetFitToChildren(!layout_.vertical);
}

void CListContainer::ApplyAttributes(const Layout& layout) {
  CWidget::ApplyAttributes(layout);
  if (const auto start = layout.Get(attr::ListStart)) layout_.start = ScaleX(*start);
  layout.Read(attr::ListSpacing, spacing_);
  // The layout gets the scaled value, while spacing_ stays as designed because users of spacing()
  // scale it themselves.
  layout_.spacing = ScaleX(spacing_);
  items_.Relayout();
}

void CListContainer::LayoutWidth() {
  CWidget::LayoutWidth();
  if (!items_.FitsWidth()) items_.SetWidth(GetContentView().GetWidth());
  scroll_bar_.GetView().SetWidth(GetContentView().GetWidth());
}

void CListContainer::LayoutHeight() {
  CWidget::LayoutHeight();
  if (!items_.FitsHeight()) items_.SetHeight(GetContentView().GetHeight());
  scroll_bar_.GetView().SetHeight(GetContentView().GetHeight());
}

bool CListContainer::IsCutOff(const CView& view, Edge edge) const {
  // A view outside the items never counts as cut off, so ScrollIfCutOff() leaves the list alone
  // for it.
  return view.IsInside(items_) && CWidget::IsCutOff(view, GetContentView(), orientation_, edge);
}

void CListContainer::ScrollTo(const CView& view, Edge edge, int margin) {
  // A fling that is still running would move the same view as the glide does.
  scroll_bar_.StopFling();
  AnimateChildIntoView(items_, view, GetContentView(), margin, orientation_, edge);
}

void CListContainer::ScrollIfCutOff(const CView& view, Edge edge, int margin) {
  if (IsCutOff(view, edge)) ScrollTo(view, edge, margin);
}

void CListContainer::StopScrolling() {
  scroll_bar_.StopFling();
  StopMoving();
}

}  // namespace gui
