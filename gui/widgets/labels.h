// How widgets make, measure and fit the labels they are built of.
#pragma once

#include "gui/text/text_label.h"

namespace gui {

inline constexpr int kDefaultTextSize = 20;

// `size` is that of the 1024 x 768 design.
CTextLabel& AddLabel(CView& host, int size = kDefaultTextSize);
// One that never wraps.
CTextLabel& AddLineLabel(CView& host, int size = kDefaultTextSize);

int TextWidth(const CTextLabel& label);
// What the label's view needs if it is `width` wide.
int TextHeight(const CTextLabel& label, int width);

// Sets the largest text size up to `size` at which the text fits that box, as long as it stays easy to read.
// Translations and the names of devices are often longer than the place that was designed for them.
void ShrinkToFit(CTextLabel& label, int size, int width, int height);

void SetTextHAlign(CTextLabel& label, Align align);
void SetTextVAlign(CTextLabel& label, Align align);

// Where something of length `extent` begins in `room`.
constexpr int AlignIn(int room, int extent, Align align) {
  if (align == Align::kCentre) return room / 2 - extent / 2;
  return align == Align::kEnd ? room - extent : 0;
}

}  // namespace gui
