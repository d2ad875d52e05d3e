// Text in the firmware's own font: its width in cells and its pixels.
#pragma once

#include <vector>

#include "platform/base/result.h"
#include "platform/base/text.h"
#include "platform/uefi/graphics_output.h"
#include "platform/uefi/hii.h"

namespace engine {

// The number of narrow cells that the text covers, times kWidthPerCell.
inline constexpr size_t kWidthPerCell = 19;
size_t GetStringWidth(TextView text);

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

}  // namespace engine
