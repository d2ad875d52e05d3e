#include "boot/text/text_drawing.h"

#include <algorithm>

#include "boot/text/text_layout.h"

namespace boot {
namespace {

constexpr TextAttribute kShadowAttribute = 0x00;
constexpr size_t kShadowColumns = 2;
constexpr size_t kShadowRows = 1;

size_t CellCount() { return ScreenRows() * ScreenColumns(); }

// How much of a length that begins at `start` lies before `limit`.
size_t Clip(size_t start, size_t length, size_t limit) { return start < limit ? std::min(length, limit - start) : 0; }

void DrawFrameRow(CellRect area, size_t row, char16_t left, std::optional<char16_t> middle, char16_t right) {
  const size_t origin = row * ScreenColumns() + area.column;
  for (size_t i = 0; i < Clip(area.column, area.width, ScreenColumns()); ++i) {
    char16_t& character = CurrentScreen()[origin + i].character;
    character = i == 0 ? left : i + 1 == area.width ? right : middle.value_or(character);
  }
}

}  // namespace

void PutCell(char16_t character, size_t index) {
  if (index < CellCount()) CurrentScreen()[index] = {character, kWhiteOnBlack};
}

void DrawString(size_t column, size_t row, TextView text, TextAttribute attribute) {
  if (row >= ScreenRows() || column >= CellCount()) return;

  size_t index = row * ScreenColumns() + column;
  TextAttribute color = attribute;
  while (!text.empty() && index < CellCount()) {
    const TextToken token = FirstToken(text);
    text.remove_prefix(token.text.size());
    if (token.IsColorEscape()) color = ApplyColorEscape(token.text, attribute);
    if (token.cells == 0) continue;
    if (token.cells > CellCount() - index) return;

    CurrentScreen()[index].character = token.text.front();
    for (const size_t end = index + token.cells; index < end; ++index) {
      if (color != kKeepAttribute) CurrentScreen()[index].attribute = color;
    }
  }
}

void DrawAlignedString(size_t first_column, size_t last_column, size_t row, TextAlignment alignment, TextView text,
                       TextAttribute attribute) {
  const size_t span = last_column - std::min(first_column, last_column);
  const size_t spare = span - std::min(WidthInCells(text), span);
  switch (alignment) {
    case TextAlignment::kCenter:
      return DrawString(first_column + spare / 2, row, text.substr(0, CharsFittingWidth(text, span)), attribute);
    case TextAlignment::kRight:
      return DrawString(first_column + spare, row, text, attribute);
    default:
      return DrawString(first_column, row, text, attribute);
  }
}

void DrawWrappedLines(CellRect area, TextView text, TextAttribute attribute) {
  const std::vector<Text> lines = WrapText(text, area.width);
  for (size_t i = 0; i < std::min(lines.size(), area.height); ++i) {
    DrawString(area.column, area.row + i, lines[i], attribute);
  }
}

void FillScreenRect(CellRect area, TextAttribute attribute) {
  const size_t width = Clip(area.column, area.width, ScreenColumns() - 1);
  if (width == 0) return;
  for (size_t i = 0; i < Clip(area.row, area.height, ScreenRows() - 1); ++i) {
    const size_t origin = (area.row + i) * ScreenColumns() + area.column;
    // Half a wide glyph cannot be shown.
    if (area.column > 0 && IsWideGlyph(FlushedScreen()[origin - 1].character)) {
      CurrentScreen()[origin - 1].character = u' ';
    }
    std::fill_n(&CurrentScreen()[origin], width, ScreenCell{u' ', attribute});
  }
}

void DrawBox(CellRect area) {
  for (size_t i = 0; i < Clip(area.row, area.height, ScreenRows()); ++i) {
    if (i == 0) {
      DrawFrameRow(area, area.row, u'┌', u'─', u'┐');
    } else if (i + 1 == area.height) {
      DrawFrameRow(area, area.row + i, u'└', u'─', u'┘');
    } else {
      DrawFrameRow(area, area.row + i, u'│', std::nullopt, u'│');
    }
  }
}

void DrawShadowedBox(CellRect area, TextAttribute attribute, BoxDecoration decoration) {
  if (decoration.shadow) {
    FillScreenRect({area.column + kShadowColumns, area.row + kShadowRows, area.width, area.height}, kShadowAttribute);
  }
  FillScreenRect(area, attribute);
  if (decoration.frame) DrawBox(area);
}

}  // namespace boot
