#include "tests/sim/font.h"

#include <algorithm>

#include "tests/sim/firmware.h"

namespace sim {
namespace {

using uefi::BltPixel;
using uefi::FontDisplayInfo;
using uefi::HiiFontProtocol;
using uefi::ImageOutput;
using uefi::kGlyphHeight;

constexpr char16_t kFirstWideCharacter = 0x2E80;
constexpr BltPixel kSystemForeground = {0x98, 0x98, 0x98, 0};
constexpr BltPixel kSystemBackground = {};

// The size of the image that the service makes when the caller brings none.
constexpr uint16_t kDefaultWidth = 800;
constexpr uint16_t kDefaultHeight = 600;

ImageOutput* NewImage(uint16_t width, uint16_t height) {
  Pool& pool = Machine().pool;
  auto* const bitmap = static_cast<BltPixel*>(pool.Copy(Bytes(sizeof(BltPixel) * width * height)));
  if (!bitmap) return nullptr;
  ImageOutput* const image = pool.New(ImageOutput{width, height, {bitmap}});
  if (!image) pool.Free(bitmap);
  return image;
}

void FillBox(ImageOutput& image, uint32_t flags, BltPixel color, size_t x, size_t y, size_t width, size_t height) {
  if (x >= image.width || y >= image.height) return;
  width = std::min(width, image.width - x);
  height = std::min(height, image.height - y);
  if (flags & HiiFontProtocol::kDirectToScreen) {
    Discard(image.screen->Blt(image.screen, &color, uefi::BltOperation::kVideoFill, 0, 0, x, y, width, height, 0));
    return;
  }
  for (size_t row = y; row < y + height; ++row) std::fill_n(&image.bitmap[row * image.width + x], width, color);
}

}  // namespace

Font::Font() {
  protocol_.StringToImage = kMethod<&Font::StringToImage>;
  protocol_.StringIdToImage = kAlways<Status::kUnsupported>;
  protocol_.GetGlyph = kMethod<&Font::GetGlyph>;
  protocol_.GetFontInfo = kAlways<Status::kNotFound>;
}

size_t Font::Width(char16_t character) const {
  if (const auto exception = widths.find(character); exception != widths.end()) return exception->second;
  if (character < u' ') return 0;
  return character < kFirstWideCharacter ? uefi::kGlyphWidth : 2 * uefi::kGlyphWidth;
}

size_t Font::Width(TextView text) const {
  size_t width = 0;
  for (const char16_t character : text) width += Width(character);
  return width;
}

void Font::Draw(TextView text, uint32_t flags, const FontDisplayInfo* font, ImageOutput& image, size_t x,
                size_t y) const {
  const BltPixel foreground =
      font && !(font->mask & FontDisplayInfo::kSystemForeground) ? font->foreground : kSystemForeground;
  const BltPixel background =
      font && !(font->mask & FontDisplayInfo::kSystemBackground) ? font->background : kSystemBackground;
  if (!(flags & HiiFontProtocol::kTransparent)) FillBox(image, flags, background, x, y, Width(text), kGlyphHeight);
  for (const char16_t character : text) {
    const size_t width = Width(character);
    if (character != u' ' && width > 2) FillBox(image, flags, foreground, x + 1, y + 3, width - 2, kGlyphHeight - 6);
    x += width;
  }
}

// Lays out one row only, which is all that the product asks for.
Status Font::StringToImage(uint32_t flags, const char16_t* text, const FontDisplayInfo* font, ImageOutput** image,
                           size_t x, size_t y, uefi::RowInfo** rows, size_t* row_count, size_t*) {
  if (!text || !image) return Status::kInvalidParameter;
  if (!*image) {
    if (flags & (HiiFontProtocol::kDirectToScreen | HiiFontProtocol::kClip)) return Status::kInvalidParameter;
    *image = NewImage(kDefaultWidth, kDefaultHeight);
    if (!*image) return Status::kOutOfResources;
  }
  drawn.emplace_back(text);
  TextView row = text;
  while (!row.empty() && x + Width(row) > (*image)->width) row.remove_suffix(1);
  Draw(row, flags, font, **image, x, y);

  if (row_count) *row_count = row.empty() ? 0 : 1;
  if (!rows) return Status::kSuccess;
  *rows = row.empty() ? nullptr : Machine().pool.New(uefi::RowInfo{0, row.size() - 1, kGlyphHeight, Width(row), 0});
  return *rows || row.empty() ? Status::kSuccess : Status::kOutOfResources;
}

Status Font::GetGlyph(char16_t character, const FontDisplayInfo* font, ImageOutput** image, size_t* baseline) {
  if (!image || *image) return Status::kInvalidParameter;
  if (Width(character) == 0) return Status::kWarnUnknownGlyph;
  *image = NewImage(static_cast<uint16_t>(Width(character)), kGlyphHeight);
  if (!*image) return Status::kOutOfResources;
  Draw(TextView(&character, 1), 0, font, **image, 0, 0);
  if (baseline) *baseline = 0;
  return Status::kSuccess;
}

}  // namespace sim
