#include "gui/widgets/option_item.h"

namespace gui {
namespace {

constexpr int kTextMargin = 10;

}  // namespace

COptionItemBase::COptionItemBase(CView& parent) : CTextItem(parent) {
  ApplyAttributes(attr::Width(parent.GetWidth()) + attr::FitHeight(true) + attr::MarginX(kTextMargin) +
                  attr::LabelVAlign(Align::kCentre) + attr::TextColour(gfx::kWhite) + attr::Enabled(true));
}

void COptionItemBase::SetHighlighted(bool highlighted) {
  SetFocused(highlighted);
  UpdateStateColours();
}

void COptionItemBase::Activate() {
  const auto alive = KeepAlive();
  if (action_) action_();
}

void COptionItemBase::OnClick(const PointerEvent&) {
  if (IsInteractive()) Activate();
}

COptionItem::COptionItem(CView& parent) : COptionItemBase(parent) {
  SetAction([this] { ReportIfEnabled({WidgetEvent::kActivated}); });
}

bool COptionItem::OnKey(KeyAction action) {
  if (action == KeyAction::kTab) return false;
  if (action != KeyAction::kEnter) return COptionItemBase::OnKey(action);
  Activate();
  return true;
}

}  // namespace gui
