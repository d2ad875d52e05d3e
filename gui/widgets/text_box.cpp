#include "gui/widgets/text_box.h"

#include "gui/widgets/labels.h"

namespace gui {
namespace {

constexpr int kBadgeTextSize = 9;
constexpr int kBadgeTail = 3;  // The text is centred in what lies left of it.
constexpr Position kCentred = {-1, -1};

}  // namespace

// Above the hovered picture too, which would otherwise hide the text.
CTextBox::CTextBox(CView& parent)
    : CImageItem(parent), label_(AddLineLabel(GetContentView(), kBadgeTextSize)), text_at_(kCentred) {
  label_.GetView().SetForegroundColour(gfx::kWhite);
}

void CTextBox::ReadAttributes(const Layout& layout) {
  StyleLabel(label_);
  layout.Read(attr::TextX, text_at_.x);
  layout.Read(attr::TextY, text_at_.y);
}

void CTextBox::OnValueChanged() {
  if (GetBoundValue().empty()) return;
  label_.SetText(GetBoundValue().text());
  Rearrange();
}

void CTextBox::ArrangeParts() {
  CImageItem::ArrangeParts();
  const int room = content_width() - kBadgeTail;
  ShrinkToFit(label_, TextSize(kBadgeTextSize), room, content_height());
  CView& text = label_.GetView();
  text.SetSize(TextWidth(label_), TextHeight(label_, room));
  text.SetPosition(text_at_ != kCentred ? text_at_
                                        : Position{AlignIn(room, text.GetWidth(), Align::kCentre),
                                                   AlignIn(content_height(), text.GetHeight(), Align::kCentre)});
}

}  // namespace gui
