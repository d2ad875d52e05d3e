#include "boot/text/text_screen.h"

#include <algorithm>
#include <new>

#include "boot/post/post_service.h"
#include "boot/text/console_writer.h"
#include "platform/base/lifetime.h"
#include "platform/uefi/system_table.h"

namespace boot {
namespace {

struct RowRange {
  size_t first;
  size_t last;
};

struct TextScreen {
  ScreenBuffer current;
  ScreenBuffer flushed;
  std::optional<RowRange> dirty;
};
TextScreen& Screen() { return StateOf<Lifetime::kBoot, TextScreen>(); }

std::optional<TextSize> QueryModeSize(uefi::SimpleTextOutputProtocol& console, size_t mode) {
  TextSize size{};
  if (IsError(console.QueryMode(&console, mode, &size.columns, &size.rows))) return std::nullopt;
  if (size.rows == 0 || size.columns == 0) return std::nullopt;
  return size;
}

std::optional<size_t> FindModeOfScreenSize(uefi::SimpleTextOutputProtocol& console) {
  for (int32_t mode = 0; mode < console.mode->max_mode; ++mode) {
    const auto size = QueryModeSize(console, mode);
    if (size && size->rows == ScreenRows() && size->columns == ScreenColumns()) return mode;
  }
  return std::nullopt;
}

// An empty cell differs from everything that can be drawn.
void ForgetConsoleContents() { Screen().flushed.fill({}); }

}  // namespace

size_t ScreenRows() { return PostService().screen_rows; }

size_t ScreenColumns() { return PostService().screen_columns; }

void SetScreenSize(TextSize size) {
  const size_t columns = std::clamp<size_t>(size.columns, 1, kScreenCells);
  PostService().screen_columns = columns;
  PostService().screen_rows = std::clamp<size_t>(size.rows, 1, kScreenCells / columns);
}

std::optional<TextSize> QueryConsoleSize() {
  auto* console = uefi::System().con_out;
  if (!console) return std::nullopt;
  return QueryModeSize(*console, console->mode->mode);
}

Status SetTextMode() {
  auto* console = uefi::System().con_out;
  if (!console) return Status::kNotReady;

  Discard(console->Reset(console, false));
  ForgetConsoleContents();
  const auto mode = FindModeOfScreenSize(*console);
  if (mode && !IsError(console->SetMode(console, *mode))) return Status::kSuccess;

  SetScreenSize({kFallbackRows, kFallbackColumns});
  return console->SetMode(console, 0);
}

Status SetPreferredTextMode() {
  SetScreenSize({kPreferredRows, kPreferredColumns});
  return SetTextMode();
}

ScreenBuffer& CurrentScreen() { return Screen().current; }

const ScreenBuffer& FlushedScreen() { return Screen().flushed; }

void AllocScreenBuffers() {
  ForgetConsoleContents();
  ResetScreenBuffer();
}

void ResetScreenBuffer() { Screen().current.fill(kBlankCell); }

void ClearConsole(TextAttribute attribute) {
  auto* console = uefi::System().con_out;
  if (!console) return;
  HideCursor();
  Discard(console->SetAttribute(console, attribute));
  Discard(console->ClearScreen(console));
  ForgetConsoleContents();
}

void ShowCursor(size_t column, size_t row) {
  auto* console = uefi::System().con_out;
  if (!console) return;
  Discard(console->SetCursorPosition(console, column, row));
  Discard(console->EnableCursor(console, true));
}

void HideCursor() {
  if (auto* console = uefi::System().con_out) Discard(console->EnableCursor(console, false));
}

void ClearTextScreen() {
  ResetScreenBuffer();
  ClearConsole();
  MarkScreenDirty();
}

std::unique_ptr<ScreenBuffer> SaveScreenBuffer() {
  return std::unique_ptr<ScreenBuffer>(new (std::nothrow) ScreenBuffer(Screen().current));
}

void RestoreScreenBuffer(std::unique_ptr<ScreenBuffer> saved) {
  if (!saved) return;
  Screen().current = *saved;
  ForgetConsoleContents();
  MarkScreenDirty();
  FlushScreenBuffer();
}

void MarkRowsDirty(size_t first, size_t last) {
  std::optional<RowRange>& dirty = Screen().dirty;
  const RowRange rows{std::min(first, last), std::max(first, last)};
  const RowRange before = dirty.value_or(rows);
  dirty = {std::min(before.first, rows.first), std::max(before.last, rows.last)};
}

void MarkScreenDirty() { MarkRowsDirty(0, ScreenRows() - 1); }

void FlushScreenBuffer() {
  TextScreen& screen = Screen();
  auto* console = uefi::System().con_out;
  if (!screen.dirty || !console) return;

  ConsoleWriter writer(*console);
  const size_t bottom = ScreenRows() - 1;
  for (size_t row = screen.dirty->first; row <= std::min(screen.dirty->last, bottom); ++row) {
    // Writing the very last cell would scroll the console.
    const size_t width = row == bottom ? ScreenColumns() - 1 : ScreenColumns();
    const auto wanted = std::span(screen.current).subspan(row * ScreenColumns(), width);
    const auto shown = std::span(screen.flushed).subspan(row * ScreenColumns(), width);
    writer.UpdateRow(row, wanted, shown);
    std::ranges::copy(wanted, shown.begin());
  }
  screen.dirty.reset();
}

}  // namespace boot
