// Measures and wraps text for the text screen. Texts may hold wide glyphs, which take two cells, and colour escapes
// such as ESC [1;33;40m, which take none.
#pragma once

#include <vector>

#include "boot/text/text_screen.h"
#include "platform/base/text.h"

namespace boot {

bool IsWideGlyph(char16_t character);

// The first glyph, colour escape or width marker of a text that is not empty.
struct TextToken {
  TextView text;
  size_t cells;

  bool IsColorEscape() const { return text.size() > 1; }
};
TextToken FirstToken(TextView text);

// The attribute that a colour escape selects. What the escape does not name is taken from `base`.
TextAttribute ApplyColorEscape(TextView escape, TextAttribute base);

size_t WidthInCells(TextView text);

// How many leading characters of the text fit into so many cells.
size_t CharsFittingWidth(TextView text, size_t cells);

// Splits at CR LF, CR and LF. A text that ends with one of them ends with an empty line.
std::vector<TextView> SplitLines(TextView text);

// Breaks lines that are too wide, at a blank where there is one. A colour carries over to the lines that follow.
std::vector<Text> WrapText(TextView text, size_t cells);

}  // namespace boot
