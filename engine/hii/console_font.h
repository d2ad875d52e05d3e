// Text in the firmware's own font: its width, its pixels, and the colour escapes that it may carry.
#pragma once

#include <optional>
#include <vector>

#include "platform/base/result.h"
#include "platform/base/text.h"
#include "platform/uefi/graphics_output.h"
#include "platform/uefi/hii.h"

namespace engine {

// The number of narrow cells that the text covers, times kWidthPerCell.
inline constexpr size_t kWidthPerCell = 19;
size_t GetStringWidth(TextView text);
void FreeGlyphWidths();

// 0 for a string that is missing.
size_t GetStringCells(uefi::HiiHandle handle, uefi::StringId id);
// The widest of the lines that CR LF separates.
size_t GetMultiLineStringCells(uefi::HiiHandle handle, uefi::StringId id);

// One line, at least uefi::kGlyphHeight rows of `width` pixels.
struct StringBitmap {
  size_t width = 0;
  std::vector<uefi::BltPixel> pixels;
};
Result<StringBitmap> RenderStringToBitmap(TextView text, uefi::BltPixel foreground, uefi::BltPixel background);

// ESC "[" first ";" second ";" last "m". With fewer numbers, the final one is `last`.
struct ColorEscape {
  static constexpr uint8_t kNone = 0xFF;

  uint8_t first = kNone;
  uint8_t second = kNone;
  uint8_t last = kNone;
  size_t end = 0;  // The position of the "m".
};
// Nothing unless the text begins with one.
std::optional<ColorEscape> ParseColorEscape(TextView text);

}  // namespace engine
