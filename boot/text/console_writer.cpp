#include "boot/text/console_writer.h"

#include <algorithm>

#include "boot/text/text_layout.h"

namespace boot {
namespace {

using Row = ConsoleWriter::Row;

// Rewriting this many unchanged cells is cheaper than moving the cursor past them.
constexpr size_t kCheapCells = 10;

struct CellRange {
  size_t begin;
  size_t end;

  size_t size() const { return end - begin; }
};

size_t NextGlyph(Row cells, size_t column) {
  return std::min(column + (IsWideGlyph(cells[column].character) ? 2 : 1), cells.size());
}

CellRange RunOfOneAttribute(Row cells, size_t begin) {
  size_t end = begin;
  while (end < cells.size() && cells[end].attribute == cells[begin].attribute) end = NextGlyph(cells, end);
  return {begin, end};
}

// The glyphs of the run from the first that changed to the last; empty when none did. What remains of a wide glyph
// that is partly overwritten counts as changed.
CellRange ChangedGlyphs(Row wanted, Row shown, CellRange run) {
  CellRange changed{run.end, run.end};
  size_t damaged_until = 0;
  for (size_t column = run.begin; column < run.end; column = NextGlyph(wanted, column)) {
    if (wanted[column] == shown[column] && column >= damaged_until) continue;
    changed = {std::min(changed.begin, column), NextGlyph(wanted, column)};
    damaged_until = std::max(damaged_until, NextGlyph(shown, changed.end - 1));
  }
  return changed;
}

CellRange PartToWrite(Row wanted, Row shown, CellRange run) {
  const auto recoloured = [&](const ScreenCell& cell) { return cell.attribute != wanted[run.begin].attribute; };
  if (run.size() <= kCheapCells || std::ranges::any_of(shown.subspan(run.begin, run.size()), recoloured)) return run;

  const CellRange changed = ChangedGlyphs(wanted, shown, run);
  return {changed.begin - run.begin > kCheapCells ? changed.begin : run.begin,
          run.end - changed.end > kCheapCells ? changed.end : run.end};
}

}  // namespace

void ConsoleWriter::UpdateRow(size_t row, Row wanted, Row shown) {
  if (std::ranges::equal(wanted, shown)) return;
  if (!cursor_) Discard(console_.EnableCursor(&console_, false));

  for (size_t column = 0; column < wanted.size();) {
    const CellRange run = RunOfOneAttribute(wanted, column);
    const CellRange part = PartToWrite(wanted, shown, run);
    if (part.size() > 0) Write({part.begin, row}, wanted.subspan(part.begin, part.size()));
    column = run.end;
  }
}

void ConsoleWriter::Write(Position start, Row cells) {
  if (attribute_ != cells.front().attribute) {
    attribute_ = cells.front().attribute;
    Discard(console_.SetAttribute(&console_, *attribute_));
  }
  if (cursor_ != start) Discard(console_.SetCursorPosition(&console_, start.column, start.row));

  Text line;
  for (size_t column = 0; column < cells.size(); column = NextGlyph(cells, column)) line += cells[column].character;
  Discard(console_.OutputString(&console_, line.c_str()));

  // A console wider than the screen does not wrap at the screen's edge, so a new row always moves the cursor.
  cursor_ = Position{start.column + cells.size(), start.row};
}

}  // namespace boot
