#include "gui/widgets/item_widget.h"

#include <utility>

#include "gui/core/layout_scale.h"

namespace gui {

void CItemWidget::ApplyAttributes(const Layout& layout) {
  // The parts are placed once, when all is known.
  const bool was_arranging = std::exchange(arranging_, true);
  CWidget::ApplyAttributes(layout);
  layout.Read(attr::FitHeight, fits_height_);
  layout.Read(attr::FitWidth, fits_width_);
  GetView().SetFitHeight(false);
  GetView().SetFitWidth(false);
  GetView().SetFitToChildren(false);
  ReadAttributes(layout);
  arranging_ = was_arranging;

  Rearrange();
  UpdateStateColours();
}

void CItemWidget::SetState(WidgetState state) {
  // From now on the widget would not notice the pointer leaving.
  if (state != WidgetState::kNormal && IsHovered()) CWidget::OnPointerLeave({});
  CWidget::SetState(state);
  if (state != WidgetState::kHidden) UpdateStateColours();
}

void CItemWidget::OnPointerEnter(const PointerEvent& event) {
  if (!IsInteractive() || IsHovered()) return;
  CWidget::OnPointerEnter(event);
  UpdateStateColours();
  OnHoverChanged(event);
}

void CItemWidget::OnPointerLeave(const PointerEvent& event) {
  if (!IsInteractive()) return;
  CWidget::OnPointerLeave(event);
  UpdateStateColours();
  OnHoverChanged(event);
}

void CItemWidget::PassHoverOn(const PointerEvent& event) {
  if (IsHovered()) {
    CComponent::OnPointerEnter(event);  // NOLINT(bugprone-parent-virtual-call): the item's own look stays as it is
  } else {
    CComponent::OnPointerLeave(event);  // NOLINT(bugprone-parent-virtual-call)
  }
}

void CItemWidget::OnFocusGained() {
  CWidget::OnFocusGained();
  UpdateStateColours();
}

void CItemWidget::OnFocusLost() {
  CWidget::OnFocusLost();
  UpdateStateColours();
}

void CItemWidget::LayoutWidth() {
  CWidget::LayoutWidth();
  Rearrange();
}

void CItemWidget::LayoutHeight() {
  CWidget::LayoutHeight();
  Rearrange();
}

void CItemWidget::Rearrange() {
  if (std::exchange(arranging_, true)) return;
  ArrangeParts();
  arranging_ = false;
}

void CItemWidget::FillContent(CView& part) const { part.SetSize(content_width(), content_height()); }

int CItemWidget::TextSize(int usual) const { return style().text_size > 0 ? style().text_size : ScaleY(usual); }

void CPressableWidget::OnClick(const PointerEvent&) {
  if (IsInteractive()) Activate();
}

bool CPressableWidget::OnKey(KeyAction action) {
  if (action != KeyAction::kEnter) return CItemWidget::OnKey(action);
  Activate();
  return true;
}

}  // namespace gui
