#include "gui/widgets/text_item.h"

#include <algorithm>

#include "gui/widgets/labels.h"

namespace gui {

CTextItem::CTextItem(CView& parent) : CItemWidget(parent), label_(AddLabel(GetContentView())) {
  SetTextVAlign(label_, Align::kStart);
  label_.GetView().SetForegroundColour(TextColour());
}

const Text& CTextItem::GetText() const { return label_.GetText(); }

CView& CTextItem::GetChildHost() { return label_.GetView(); }

void CTextItem::ReadAttributes(const Layout& layout) {
  StyleLabel(label_);
  if (const auto align = layout.Get(attr::LabelAlign)) SetTextHAlign(label_, *align);
  if (const auto align = layout.Get(attr::LabelVAlign)) SetTextVAlign(label_, *align);
  layout.Read(attr::FixedHeight, least_height_);
}

void CTextItem::OnValueChanged() {
  if (!GetBoundValue().empty()) label_.SetText(ValueToText(GetBoundValue(), value_kind()));
  Rearrange();
}

void CTextItem::ArrangeParts() {
  FitToText();
  FillContent(label_.GetView());
}

void CTextItem::FitToText() {
  CView& view = GetView();
  if (GetText().empty()) {
    if (FitsWidth()) view.SetWidth(0);
    if (FitsHeight()) view.SetHeight(0);
    return;
  }
  if (FitsWidth()) SetContentWidth(TextWidth(label_));
  if (FitsHeight()) {
    view.SetHeight(std::max(TextHeight(label_, content_width()) + 2 * padding().y, least_height_));
    return;
  }
  ShrinkToFit(label_, TextSize(kDefaultTextSize), content_width(), content_height());
}

void CTextItem::UpdateStateColours() {
  label_.GetView().SetForegroundColour(TextColour());
  UpdateBackground();
}

void CTextItem::OnClick(const PointerEvent&) {
  if (IsInteractive()) Report({WidgetEvent::kTextClicked});
}

}  // namespace gui
