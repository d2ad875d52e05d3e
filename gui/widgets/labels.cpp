#include "gui/widgets/labels.h"

#include <algorithm>

#include "gui/core/layout_scale.h"

namespace gui {
namespace {

constexpr int kSmallestTextSize = 11;
constexpr int kRoomForDescenders = 4;

}  // namespace

CTextLabel& AddLabel(CView& host, int size) {
  CTextLabel& label = Create<CTextLabel>(host);
  label.EditStyle().text_size = ScaleY(size);
  return label;
}

CTextLabel& AddLineLabel(CView& host, int size) {
  CTextLabel& label = AddLabel(host, size);
  label.EditStyle().multi_line = false;
  label.EditStyle().break_at_words = false;
  return label;
}

int TextWidth(const CTextLabel& label) { return label.GetLayout().NaturalWidth(label.TextPaint()); }

int TextHeight(const CTextLabel& label, int width) {
  const LabelStyle& style = label.GetStyle();
  const int lines = style.multi_line ? label.GetLayout().CountTextLines(label.TextPaint(), style, width) : 0;
  return std::max(lines, style.text_size + static_cast<int>(style.line_spacing)) + kRoomForDescenders;
}

void ShrinkToFit(CTextLabel& label, int size, int width, int height) {
  const TextLayout& layout = label.GetLayout();
  gfx::Paint paint = label.TextPaint();
  paint.text_size = size;
  const LabelStyle& style = label.GetStyle();
  const auto fits = [&] {
    return layout.NaturalWidth(paint) <= width ||
           (style.multi_line && layout.CountTextLines(paint, style, width) <= height);
  };
  while (paint.text_size > ScaleY(kSmallestTextSize) && !fits()) --paint.text_size;
  if (paint.text_size != style.text_size) label.EditStyle().text_size = paint.text_size;
}

void SetTextHAlign(CTextLabel& label, Align align) {
  label.EditStyle().h_align = align == Align::kCentre ? TextHAlign::kCentre
                              : align == Align::kEnd  ? TextHAlign::kRight
                                                      : TextHAlign::kLeft;
}

void SetTextVAlign(CTextLabel& label, Align align) {
  label.EditStyle().v_align = align == Align::kCentre ? TextVAlign::kCentre
                              : align == Align::kEnd  ? TextVAlign::kBottom
                                                      : TextVAlign::kTop;
}

}  // namespace gui
