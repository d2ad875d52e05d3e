#include "boot/text/message_area.h"

#include <algorithm>
#include <span>

#include "boot/text/text_drawing.h"
#include "boot/text/text_layout.h"
#include "platform/base/lifetime.h"

namespace boot {
namespace {

MessageArea& Area() { return StateOf<Lifetime::kBoot, MessageArea>(); }

std::span<ScreenCell> ScreenRow(size_t row) {
  return std::span(CurrentScreen()).subspan(row * ScreenColumns(), ScreenColumns());
}

size_t LastRow() { return std::min(Area().bottom, ScreenRows() - 1); }

size_t RightEdge() { return std::min(Area().right, ScreenColumns()); }

void ScrollMessageArea() {
  for (size_t row = Area().top; row < LastRow(); ++row) {
    std::ranges::copy(ScreenRow(row + 1).first(RightEdge()), ScreenRow(row).begin());
  }
  for (ScreenCell& cell : ScreenRow(LastRow()).first(RightEdge())) cell.character = u' ';
}

// Scrolling waits until there is something to write, so that the last row is not wasted on an empty line.
void ScrollCursorIntoArea() {
  if (Area().cursor_row <= LastRow()) return;
  ScrollMessageArea();
  Area().cursor_row = LastRow();
}

void StartNewLine() {
  Area().cursor_column = 0;
  ++Area().cursor_row;
}

void WriteLine(TextView text, size_t edge) {
  MessageArea& area = Area();
  while (true) {
    ScrollCursorIntoArea();
    size_t length = CharsFittingWidth(text, edge - std::min(area.cursor_column, edge));
    if (length == 0 && area.cursor_column == 0) length = std::min<size_t>(text.size(), 1);
    const TextView piece = text.substr(0, length);
    DrawString(area.cursor_column, area.cursor_row, piece, area.attribute);
    area.cursor_column += WidthInCells(piece);
    text.remove_prefix(length);
    if (text.empty()) return;
    StartNewLine();
  }
}

void FlushMessages(size_t last_row) {
  MarkRowsDirty(Area().top, last_row);
  FlushScreenBuffer();
}

// The oldest rows are dropped when not all fit below the new top.
void MoveMessagesTo(size_t top) {
  MessageArea& area = Area();
  const size_t end = std::clamp(area.cursor_row + (area.cursor_column > 0 ? 1 : 0), area.top, ScreenRows());
  const size_t kept = std::min(end - area.top, LastRow() + 1 - top);
  const auto cell = [](size_t row) { return CurrentScreen().begin() + row * ScreenColumns(); };

  const std::vector<ScreenCell> messages(cell(end - kept), cell(end));
  std::fill(cell(area.top), cell(end), kBlankCell);
  std::ranges::copy(messages, cell(top));
  area.cursor_row = top + kept - (area.cursor_column > 0 && kept > 0 ? 1 : 0);
  area.top = top;
}

}  // namespace

MessageArea& PostMessageArea() { return Area(); }

void AppendPostMessage(TextView text, LineAdvance advance) {
  const size_t edge = advance == LineAdvance::kNextLine ? RightEdge() : ScreenColumns();
  const std::vector<TextView> lines = SplitLines(text);
  for (size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) StartNewLine();
    WriteLine(lines[i], edge);
  }
  if (Area().open) FlushMessages(Area().cursor_row);
  if (advance == LineAdvance::kNextLine || Area().cursor_column >= ScreenColumns()) StartNewLine();
}

void OpenPostMessageArea(size_t row) {
  if (!Area().open) MoveMessagesTo(std::min(row, LastRow()));
  Area().open = true;
  FlushMessages(Area().cursor_row);
}

void RepackScreenColumns(size_t columns) {
  const size_t before = ScreenColumns();
  if (columns == before || columns == 0) return;
  const size_t rows = std::min({Area().cursor_row + 1, ScreenRows(), kScreenCells / columns});
  const auto row_start = [](size_t row, size_t width) { return CurrentScreen().begin() + row * width; };
  if (columns < before) {
    for (size_t row = 1; row < rows; ++row) std::copy_n(row_start(row, before), columns, row_start(row, columns));
  } else {
    // From the bottom up, since a row moves to where the rows below it stood.
    for (size_t row = rows; row-- > 0;) {
      std::copy_backward(row_start(row, before), row_start(row, before) + before, row_start(row, columns) + before);
      std::fill(row_start(row, columns) + before, row_start(row + 1, columns), kBlankCell);
    }
  }
  std::fill(row_start(rows, columns), CurrentScreen().end(), kBlankCell);
}

}  // namespace boot
