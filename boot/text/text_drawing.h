// Draws strings, rectangles and frames into the text screen's image. The caller marks the rows dirty and flushes.
#pragma once

#include "boot/text/text_screen.h"
#include "platform/base/text.h"

namespace boot {

struct CellRect {
  size_t column;
  size_t row;
  size_t width;
  size_t height;
};

enum class TextAlignment : uint8_t { kCenter = 0, kLeft = 1, kRight = 2 };

struct BoxDecoration {
  bool frame;
  bool shadow;
};

// Stores a bright white character at a cell index.
void PutCell(char16_t character, size_t index);

// With kKeepAttribute the cells keep their colours until a colour escape comes. Text runs on into the next row.
void DrawString(size_t column, size_t row, TextView text, TextAttribute attribute);

// Places the text between `first_column` and, not including it, `last_column`. Centred text is cut to fit.
void DrawAlignedString(size_t first_column, size_t last_column, size_t row, TextAlignment alignment, TextView text,
                       TextAttribute attribute);

// Wraps the text to the area's width and draws as many lines as the area is high.
void DrawWrappedLines(CellRect area, TextView text, TextAttribute attribute);

// Blanks the rectangle, leaving out the last row and the last column of the screen.
void FillScreenRect(CellRect area, TextAttribute attribute);

// A single-line frame just inside the rectangle, in the colours that its cells have.
void DrawBox(CellRect area);

void DrawShadowedBox(CellRect area, TextAttribute attribute, BoxDecoration decoration);

}  // namespace boot
