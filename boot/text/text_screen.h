// The text screen: an image of the console in memory. Drawing changes only the image; a flush writes to the console
// what differs from the image last written, because the console is slow.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>

#include "platform/base/status.h"

namespace boot {

// A console attribute: the foreground colour in the low nibble, the background in the high one.
using TextAttribute = uint8_t;
inline constexpr TextAttribute kKeepAttribute = 0x00;
inline constexpr TextAttribute kGreyOnBlack = 0x07;
inline constexpr TextAttribute kWhiteOnBlack = 0x0F;

inline constexpr size_t kPreferredRows = 31;
inline constexpr size_t kPreferredColumns = 100;
inline constexpr size_t kFallbackRows = 24;
inline constexpr size_t kFallbackColumns = 80;
inline constexpr size_t kScreenCells = kPreferredRows * kPreferredColumns;

// A wide glyph takes two cells and is stored in the first.
struct ScreenCell {
  char16_t character = 0;
  TextAttribute attribute = 0;

  bool operator==(const ScreenCell&) const = default;
};
inline constexpr ScreenCell kBlankCell{u' ', kGreyOnBlack};

// Cell (column, row) is at row * ScreenColumns() + column.
using ScreenBuffer = std::array<ScreenCell, kScreenCells>;

struct TextSize {
  size_t rows;
  size_t columns;
};

size_t ScreenRows();
size_t ScreenColumns();

// Takes as many of the rows as the buffer has room for.
void SetScreenSize(TextSize size);

// The size of the console's current mode, if it has one.
std::optional<TextSize> QueryConsoleSize();

// Switches the console to the mode of the screen's size, or both of them to the fallback size.
Status SetTextMode();

// SetTextMode for the preferred size, whatever the screen has shrunk to.
Status SetPreferredTextMode();

// The image that drawing changes, and the one that the console shows.
ScreenBuffer& CurrentScreen();
const ScreenBuffer& FlushedScreen();

// Starts with a blank image and nothing known about the console.
void AllocScreenBuffers();
void ResetScreenBuffer();

// Clears the console and hides its cursor. The image stays, and its rows are written in full when next flushed.
void ClearConsole(TextAttribute attribute = kGreyOnBlack);

// Where the user is typing.
void ShowCursor(size_t column, size_t row);
void HideCursor();

// Clears both the image and the console.
void ClearTextScreen();

// A copy of the current image; null when memory is short.
std::unique_ptr<ScreenBuffer> SaveScreenBuffer();

// Puts a saved image back on the console. Null is ignored.
void RestoreScreenBuffer(std::unique_ptr<ScreenBuffer> saved);

// Only rows that were marked are flushed: POST messages stay in the image while the logo is on the screen.
void MarkRowsDirty(size_t first, size_t last);
void MarkScreenDirty();
void FlushScreenBuffer();

}  // namespace boot
