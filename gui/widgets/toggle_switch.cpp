#include "gui/widgets/toggle_switch.h"

#include "gui/widgets/labels.h"
#include "gui/widgets/widget_words.h"

namespace gui {
namespace {

constexpr int kLabelSize = 14;

}  // namespace

CToggleSwitch::CToggleSwitch(CView& parent)
    : CPressableWidget(parent),
      track_(GetContentView().AddChild()),
      left_(AddLineLabel(track_, kLabelSize)),
      right_(AddLineLabel(track_, kLabelSize)) {
  for (CTextLabel* label : {&left_, &right_}) SetTextHAlign(*label, Align::kCentre);
}

void CToggleSwitch::ReadAttributes(const Layout& layout) {
  layout.Read(attr::Labels, labels_);
  layout.Read(attr::OnImage, on_images_);
  layout.Read(attr::OffImage, off_images_);

  ShowWords();
  for (CTextLabel* label : {&left_, &right_}) label->GetView().SetVisible(labels_ != ToggleLabels::kNone);
}

void CToggleSwitch::ShowWords() {
  const bool on_off = labels_ == ToggleLabels::kOnOff;
  left_.SetText(on_off ? Words().on : Words().pwm);
  right_.SetText(on_off ? Words().off : Words().dc);
}

void CToggleSwitch::OnNotify(NotifyCode code) {
  if (code == NotifyCode::kWordsChanged) ShowWords();
  CPressableWidget::OnNotify(code);
}

void CToggleSwitch::OnValueChanged() {
  if (!GetBoundValue().empty()) on_ = GetBoundValue().number() != 0;
  UpdateStateColours();
}

void CToggleSwitch::ArrangeParts() {
  FillContent(track_);
  const int half = content_width() / 2;
  for (CTextLabel* label : {&left_, &right_}) label->GetView().SetSize(half, content_height());
  right_.GetView().SetX(content_width() - half);
}

// A look counts only if it has a picture for both positions.
ImageRef CToggleSwitch::TrackImage(Look look) const {
  if (look == Look::kNormal) return on_ && on_images_[look] ? on_images_[look] : off_images_[look];
  if (on_images_[look] && off_images_[look]) return on_ ? on_images_[look] : off_images_[look];
  return TrackImage(look == Look::kHoveredFocused ? Look::kFocused : Look::kNormal);
}

void CToggleSwitch::UpdateStateColours() {
  const Look look = HasLockedLook() ? Look::kDisabled : GetLook();
  ShowImage(track_, TrackImage(look));
  for (CTextLabel* label : {&left_, &right_}) label->GetView().SetForegroundColour(style().text.Nearest(look));
}

void CToggleSwitch::Activate() { ReportIfEnabled({WidgetEvent::kActivated, !on_}); }

void CToggleSwitch::OnClick(const PointerEvent& event) {
  const int middle = GetView().GetWidth() / 2;
  if (on_ ? event.x > middle : event.x < middle) CPressableWidget::OnClick(event);
}

void CToggleSwitch::OnHoverChanged(const PointerEvent&) {
  ReportIfEnabled({IsHovered() ? WidgetEvent::kPointerEntered : WidgetEvent::kHoverEnded});
}

}  // namespace gui
