/*
 * Keeps a text with its style, sizes the view to it and paints it. SetText hands the text to the
 * layout, then fits the view; Paint later draws from the same layout. Both build their paint with
 * TextPaint, so measuring and drawing go by the same style.
 */
#include "gui/text/text_label.h"

#include "gui/text/font_table.h"

namespace gui {
namespace {

// Keeps a fitted view from cropping descenders and accents.
constexpr int kFitPadding = 4;

// The part of the shadow margin that the shadow's offset and blur leave free.
constexpr int kShadowClearance = 2;

}  // namespace

CTextLabel::CTextLabel(CView& parent) : CComponent(parent) {
  SetOwner(kClass);
  GetView().SetHasContent(true);
}

LabelStyle& CTextLabel::EditStyle() {
  GetView().MarkDirty();
  return style_;
}

void CTextLabel::SetText(std::u16string_view text) {
  if (text.empty() && text_.empty()) return;
  // Live values are set again and again, and mostly have not changed.
  const bool changed = text != text_;
  if (changed) {
    text_ = std::u16string(text);
    layout_.PrepareTextLayout(text_);
  }
  // Done for unchanged text too, since the style or the parent's width may differ by now.
  FitViewToText();
  if (changed) GetView().MarkDirty();
}

void CTextLabel::SetCaret(std::optional<size_t> index) {
  if (index == caret_) return;
  caret_ = index;
  GetView().MarkDirty();
}

gfx::Paint CTextLabel::TextPaint() const {
  gfx::Paint paint{.colour = GetView().GetForegroundColour(),
                   .anti_alias = true,
                   .blur = {style_.blur_radius, GetView().GetBlurStyle()},
                   .typeface = &FontTable::Instance().Find(style_.font)};
  if (style_.text_size > 0) paint.text_size = style_.text_size;
  return paint;
}

void CTextLabel::Paint(gfx::Canvas& canvas) {
  const CView& view = GetView();
  const gfx::Paint paint = TextPaint();
  // A view 200 wide with `inset_x` 10 and `extra_right_inset` 20 leaves 160 for the text;
  // `extra_left_offset` moves the box without narrowing it.
  const auto box = gfx::IntRect::FromXywh(style_.extra_left_offset + style_.inset_x, style_.inset_y,
                                          view.GetWidth() - 2 * style_.inset_x - style_.extra_right_inset,
                                          view.GetHeight() - 2 * style_.inset_y);
  if (view.IsShadowEnabled()) {
    const int reach = style_.shadow_margin - kShadowClearance;
    gfx::Paint shadow = paint;
    shadow.colour = style_.shadow_colour;
    shadow.blur = {.radius = reach};
    // Drawn first, so that the text covers it. The default margin of 4 gives a reach of 2.
    layout_.WithoutColours().DrawWrappedText(canvas, box.Offset(reach, reach), shadow, style_);
  }
  layout_.DrawWrappedText(canvas, box, paint, style_, caret_);
}

void CTextLabel::FitViewToText() {
  CView& view = GetView();
  const gfx::Paint paint = TextPaint();
  const int shadow = view.IsShadowEnabled() ? 2 * style_.shadow_margin : 0;
  // CountTextLines returns pixels: three lines of size 18 with the default spacing of 4 take 66,
  // and the padding makes 70 before insets and shadow.
  const auto height_within = [&](int width) {
    return layout_.CountTextLines(paint, style_, width - style_.extra_right_inset) + 2 * style_.inset_y + kFitPadding +
           shadow;
  };
  const auto natural_width = [&] {
    return layout_.NaturalWidth(paint) + 2 * style_.inset_x - style_.extra_right_inset + shadow;
  };

  // Goes before the other two flags. The height comes from the parent's width, since the view's
  // own is only set afterwards.
  if (view.FitsToChildren() && view.GetParent() != nullptr) {
    view.SetHeight(height_within(view.GetParent()->GetWidth() - 2 * style_.inset_x));
    view.SetWidth(natural_width());
  } else if (view.FitsHeight()) {
    view.SetHeight(height_within(view.GetWidth()));
  } else if (view.FitsWidth()) {
    view.SetWidth(natural_width());
  }
}

}  // namespace gui
