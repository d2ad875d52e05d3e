#include "gui/widgets/item_button.h"

#include "gui/text/text_label.h"

namespace gui {

void CItemButton::ReadAttributes(const Layout& layout) {
  CFaceButton::ReadAttributes(layout);
  layout.Read(attr::ActivateOnFocus, activate_on_focus_);
  layout.Read(attr::ActivateWhenDisabled, activate_when_disabled_);
  layout.Read(attr::ReportHover, report_hover_);
}

void CItemButton::UpdateStateColours() {
  CFaceButton::UpdateStateColours();
  if (LooksMarked() && style().selected) label().GetView().SetForegroundColour(style().selected);
}

void CItemButton::Activate() {
  const auto alive = KeepAlive();
  // So that the owner takes its tooltip away before the page changes.
  ReportHover(WidgetEvent::kHoverEnded);
  if (HasOwner() && (GetView().IsEnabled() || activate_when_disabled_)) Report({WidgetEvent::kActivated});
}

void CItemButton::OnClick(const PointerEvent& event) {
  // The click has moved the focus here, and that was the activation.
  if (!activate_on_focus_) CFaceButton::OnClick(event);
}

void CItemButton::OnFocusGained() {
  CFaceButton::OnFocusGained();
  if (!activate_on_focus_) {
    ReportIfEnabled({WidgetEvent::kFocusGained});
  } else if (IsInteractive()) {
    Activate();
  }
}

void CItemButton::OnFocusLost() {
  SetHovered(false);
  CFaceButton::OnFocusLost();
  ReportHover(WidgetEvent::kHoverEnded);
  ReportIfEnabled({WidgetEvent::kFocusLost});
}

void CItemButton::OnHoverChanged(const PointerEvent& event) {
  CFaceButton::OnHoverChanged(event);
  ReportHover(IsHovered() ? WidgetEvent::kPointerEntered : WidgetEvent::kHoverEnded);
}

void CItemButton::ReportHover(WidgetEvent event) {
  if (report_hover_) ReportIfEnabled({event});
}

}  // namespace gui
