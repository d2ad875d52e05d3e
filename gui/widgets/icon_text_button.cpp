#include "gui/widgets/icon_text_button.h"

#include "gui/core/application.h"
#include "gui/widgets/labels.h"

namespace gui {
namespace {

constexpr int kStripWidth = 23;
constexpr int kActionSize = 10;
constexpr int kActionMargin = 5;
constexpr uint8_t kMarkedFaceAlpha = 100;

}  // namespace

CIconTextButton::CIconTextButton(CView& parent) : CFaceButton(parent), action_(GetContentView().AddChild()) {
  action_.SetSize(kActionSize, kActionSize);
}

void CIconTextButton::ReadAttributes(const Layout& layout) {
  CFaceButton::ReadAttributes(layout);
  layout.Read(attr::ActionIcon, action_icon_);
  ReserveAtRight(HasActionIcon() ? kStripWidth : 0);
}

void CIconTextButton::ArrangeParts() {
  CFaceButton::ArrangeParts();
  action_.SetPosition(
      {content_width() - kActionSize - kActionMargin, AlignIn(content_height(), kActionSize, Align::kCentre)});
}

void CIconTextButton::UpdateStateColours() {
  CFaceButton::UpdateStateColours();
  face().SetAlpha(LooksMarked() ? kMarkedFaceAlpha : gfx::kOpaque);
  if (LooksMarked()) label().GetView().SetForegroundColour(style().text.Nearest(Look::kFocused));
  const ImageRef icon = action_icon_[over_action_ ? Look::kHovered : Look::kNormal];
  ShowImage(action_, HasActionIcon() && IsHovered() ? icon : ImageRef());
}

bool CIconTextButton::IsInActionStrip(const PointerEvent& event) const {
  const int x = event.x - padding().x;
  const int y = event.y - padding().y;
  return x > content_width() - kStripWidth && x <= content_width() && y > 0 && y <= content_height();
}

bool CIconTextButton::IsOnActionIcon(const PointerEvent& event) const {
  const Position at = Position{event.x, event.y} - padding() - action_.GetPosition();
  return at.x > 0 && at.x <= kActionSize && at.y > 0 && at.y <= kActionSize + kActionMargin;
}

void CIconTextButton::Activate() { ReportIfEnabled({WidgetEvent::kActivated, kShortcut}); }

void CIconTextButton::OnClick(const PointerEvent& event) {
  if (IsInteractive() && IsInActionStrip(event)) ReportIfEnabled({WidgetEvent::kActivated, kRemove});
}

void CIconTextButton::OnOtherButton(const PointerEvent& event) {
  if (IsInteractive() && !IsInActionStrip(event)) Activate();
}

void CIconTextButton::OnPointerEnter(const PointerEvent& event) {
  if (!IsInteractive()) return;
  const bool was_over_action = std::exchange(over_action_, IsOnActionIcon(event));
  CFaceButton::OnPointerEnter(event);
  if (over_action_ != was_over_action) UpdateStateColours();
}

void CIconTextButton::OnFocusLost() {
  over_action_ = false;
  CFaceButton::OnFocusLost();
}

bool CIconTextButton::OnKey(KeyAction action) {
  if (action == KeyAction::kEnter) return true;
  switch (CApplication::Instance().GetLastKey().key.scan_code) {
    case uefi::kScanF4:
      Activate();
      return true;
    case uefi::kScanDelete:
      ReportIfEnabled({WidgetEvent::kActivated, kRemove});
      return true;
    default:
      return CFaceButton::OnKey(action);
  }
}

}  // namespace gui
