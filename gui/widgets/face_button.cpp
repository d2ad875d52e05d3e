/*
 * Lays out and colours a button made of an icon, a face and a label on the face. ArrangeParts
 * chooses a column for an icon above the face and a row for everything else; both size the face
 * first and then let PlaceLabel fit the text into it. A new text or a bound value starts the
 * layout again. UpdateStateColours chooses the pictures and colours for the current look, with a
 * faint background for a button that is marked.
 */
#include "gui/widgets/face_button.h"

#include <algorithm>

#include "gui/widgets/labels.h"

namespace gui {
namespace {

constexpr int kDefaultTextWidth = 200;
constexpr int kEdgeGap = 2;
constexpr int kIconGap = 5;     // What the icon takes from the row, beyond its own width.
constexpr int kFittedGaps = 9;  // What a button that fits its text and icon adds to them.
constexpr int kWrappedTextMargin = 4;
constexpr uint8_t kMarkedAlpha = 0x14;

}  // namespace

CFaceButton::CFaceButton(CView& parent)
    : CPressableWidget(parent),
      icon_(GetContentView().AddChild()),
      face_(GetContentView().AddChild()),
      label_(AddLabel(face_)),
      text_width_(kDefaultTextWidth) {
  label_.GetView().SetForegroundColour(TextColour());
  SetEnabled(true);
}

const Text& CFaceButton::GetText() const { return label_.GetText(); }

void CFaceButton::SetText(TextView text) {
  label_.SetText(text);
  Rearrange();
}

void CFaceButton::OnValueChanged() {
  // An empty value leaves the text as it is.
  if (!GetBoundValue().empty()) SetText(ValueToText(GetBoundValue(), value_kind()));
}

void CFaceButton::ReadAttributes(const Layout& layout) {
  StyleLabel(label_);
  layout.Read(attr::IconPlace, placement_);
  layout.Read(attr::FitFace, fit_face_);
  layout.Read(attr::LabelVAlign, label_v_align_);
  layout.Read(attr::LabelBackground, label_background_);
  layout.Read(attr::WrapLabel, stretch_label_);
  // Read after WrapLabel, so it overrules it: a label that fits its size is not stretched.
  if (const auto fit = layout.Get(attr::FitSize)) stretch_label_ = !*fit;
  if (const auto x = layout.Get(attr::LabelX)) label_x_ = x;
  if (const auto align = layout.Get(attr::LabelAlign)) label_align_ = align;
  if (const auto size = layout.Get(attr::IconSize)) icon_.SetSize(*size, *size);
  if (const auto width = layout.Get(attr::TextWidth)) {
    text_width_ = *width;
    GetView().SetWidth(*width);
  }
}

bool CFaceButton::HasIcon() const {
  // One look with an icon is enough, so the room for it does not come and go as the look changes.
  return placement_ != IconPlacement::kNone &&
         std::ranges::any_of(style().icon.values, [](ImageRef icon) { return static_cast<bool>(icon); });
}

void CFaceButton::ArrangeParts() {
  if (HasIcon() && placement_ == IconPlacement::kAbove) {
    ArrangeInColumn();
  } else {
    ArrangeInRow();
  }
}

void CFaceButton::ArrangeInRow() {
  const bool icon_right = HasIcon() && placement_ == IconPlacement::kRight;
  const int icon_room = HasIcon() ? icon_.GetWidth() + kIconGap : 0;
  // With a content width of 120 and an icon 16 wide at the right, the face is 120 - 21 - 2 = 97
  // wide and starts at 2. The icon then runs from 102 to 118. At the left, the icon starts at 2
  // and the face at 21, 99 wide.
  int face_width = content_width() - icon_room - (icon_right ? kEdgeGap : 0);
  if (fit_face_ && !GetText().empty()) {
    // Here the text sets the width and the content follows: a text of 60 and an icon of 16 make 60
    // + 16 + 9 = 85.
    face_width = label_x_.value_or(0) + TextWidth(label_) + reserved_;
    SetContentWidth(face_width + (HasIcon() ? icon_.GetWidth() + kFittedGaps : 0));
  }
  if (FitsHeight()) {
    const int text_height = TextHeight(label_, face_width - label_x_.value_or(0) - reserved_);
    // The height only grows here. The margin is included because PlaceLabel takes it off again
    // before it shrinks the text.
    if (content_height() < text_height) SetContentHeight(text_height + kWrappedTextMargin);
  }

  // The face's width falls below 0 when the icon needs more room than there is.
  face_.SetSize(std::max(face_width, 0), content_height());
  face_.SetPosition({icon_right ? kEdgeGap : icon_room, 0});
  icon_.SetPosition({icon_right ? face_width + kIconGap : kEdgeGap,
                     std::max(AlignIn(content_height(), icon_.GetHeight(), Align::kCentre), 0)});
  // A text beside an icon, or with an x of its own, starts at the left; a text alone is centred.
  PlaceLabel(HasIcon() || label_x_ ? Align::kStart : Align::kCentre);
}

void CFaceButton::ArrangeInColumn() {
  const int text_height = TextHeight(label_, text_width_);
  // In a column the content takes its size from the parts, whatever size it had before.
  SetContentWidth(text_width_);
  SetContentHeight(icon_.GetHeight() + text_height);
  icon_.SetPosition({AlignIn(text_width_, icon_.GetWidth(), Align::kCentre), 0});
  face_.SetSize(text_width_, text_height);
  face_.SetPosition({0, icon_.GetHeight()});
  PlaceLabel(Align::kCentre);
}

void CFaceButton::PlaceLabel(Align usual_align) {
  const Align align = label_align_.value_or(usual_align);
  const int left = label_x_.value_or(0);
  const int room = std::max(face_.GetWidth() - left - reserved_, 0);
  // A face that fits its text was made as wide as the text needs, so nothing has to shrink.
  if (!fit_face_) ShrinkToFit(label_, TextSize(kDefaultTextSize), room, face_.GetHeight() - kWrappedTextMargin);
  SetTextHAlign(label_, align);

  // Unstretched, the label is no wider than its text, and so is its background. With a left of 10,
  // a room of 100 and a text of 40, a centred label starts at 10 + 30 = 40.
  const int width = stretch_label_ ? room : std::min(TextWidth(label_), room);
  const int height = std::min(TextHeight(label_, width), face_.GetHeight());
  label_.GetView().SetSize(width, height);
  label_.GetView().SetPosition(
      {left + AlignIn(room, width, align), AlignIn(face_.GetHeight(), height, label_v_align_)});
}

void CFaceButton::UpdateStateColours() {
  CPressableWidget::UpdateStateColours();
  const Look look = LooksMarked() ? Look::kFocused : GetLook();
  const Style& looks = style();

  // A picture of the look's own takes the place of its background.
  gfx::Colour background = looks.background.Nearest(looks.image[look] ? Look::kNormal : look);
  // The marked button has the focused background at an alpha of 20 in 255. If that is the same as
  // the normal background, it is not faded.
  if (LooksMarked() && background != looks.background[Look::kNormal]) {
    background = gfx::WithAlpha(background, kMarkedAlpha);
  }
  GetView().SetBackgroundColour(background);
  ShowImage(face_, looks.image.Nearest(look));
  ShowImage(icon_, HasIcon() ? looks.icon.Nearest(look) : ImageRef());
  label_.GetView().SetForegroundColour(TextColour());
  label_.GetView().SetBackgroundColour(label_background_.Nearest(look));
}

}  // namespace gui
