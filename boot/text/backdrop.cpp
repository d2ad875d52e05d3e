#include "boot/text/backdrop.h"

#include <algorithm>

#include "boot/post/graphics.h"
#include "platform/uefi/hii.h"

namespace boot {
namespace {

// The console lies in the middle of the graphics screen.
gfx::IntRect PixelsOfRows(size_t first_row, size_t row_count) {
  const PixelSize screen = GetScreenSize();
  const size_t console_rows = QueryConsoleSize().value_or(TextSize{ScreenRows(), ScreenColumns()}).rows;
  const auto height_of = [](size_t rows) { return static_cast<int>(rows * uefi::kGlyphHeight); };
  const int top = (screen.height - height_of(console_rows)) / 2 + height_of(first_row);
  return gfx::IntRect{0, top, screen.width, top + height_of(row_count)}.Intersection(
      {0, 0, screen.width, screen.height});
}

// The wait for a hot key shows whichever POST screen came before it.
bool IsSameScreen(PostPhase before, PostPhase now) {
  return before == now || (before < PostPhase::kOptionsLoaded && now == PostPhase::kOptionsLoaded);
}

}  // namespace

Backdrop::Backdrop(size_t first_row, size_t row_count)
    : first_row_(std::min(first_row, ScreenRows() - 1)),
      row_count_(std::clamp<size_t>(row_count, 1, ScreenRows() - first_row_)),
      area_(PixelsOfRows(first_row_, row_count_)) {
  const auto cells = std::span(CurrentScreen()).subspan(first_row_ * columns_, row_count_ * columns_);
  cells_.assign(cells.begin(), cells.end());
  if (!area_.empty()) pixels_ = CaptureScreenArea(area_);
}

Backdrop::~Backdrop() {
  if (columns_ != ScreenColumns()) return;
  std::ranges::copy(cells_, &CurrentScreen()[first_row_ * columns_]);
  if (!IsSameScreen(phase_, State().post_status)) return;
  MarkRowsDirty(first_row_, first_row_ + row_count_ - 1);
  FlushScreenBuffer();
  if (pixels_) CopyToScreen(pixels_->pixels().data(), area_);
}

}  // namespace boot
