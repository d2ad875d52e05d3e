// The firmware's own bitmap font: draws strings and single glyphs.
#pragma once

#include "platform/uefi/graphics_output.h"
#include "platform/uefi/hii.h"
#include "platform/uefi/types.h"

namespace uefi {

struct FontDisplayInfo {
  // Bits of `mask`: what is taken from the system's font instead of from this record.
  static constexpr uint32_t kSystemFont = 0x01;
  static constexpr uint32_t kSystemSize = 0x02;
  static constexpr uint32_t kSystemStyle = 0x04;
  static constexpr uint32_t kSystemForeground = 0x10;
  static constexpr uint32_t kSystemBackground = 0x20;

  BltPixel foreground;
  BltPixel background;
  uint32_t mask;
  FontInfo font;
};
static_assert(sizeof(FontDisplayInfo) == 20);

struct ImageOutput {
  uint16_t width;
  uint16_t height;
  union {
    BltPixel* bitmap;
    GraphicsOutputProtocol* screen;  // With HiiFontProtocol::kDirectToScreen.
  };
};
static_assert(sizeof(ImageOutput) == 16);

struct RowInfo {
  size_t start_index;
  size_t end_index;
  size_t line_height;
  size_t line_width;
  size_t baseline_offset;
};

struct HiiFontProtocol {
  static constexpr Guid kGuid = "E9CA4775-8657-47FC-97E7-7ED65A084324"_guid;

  // Bits of `flags`.
  static constexpr uint32_t kClip = 0x01;
  static constexpr uint32_t kWrap = 0x02;
  static constexpr uint32_t kClipCleanY = 0x04;
  static constexpr uint32_t kClipCleanX = 0x08;
  static constexpr uint32_t kTransparent = 0x10;
  static constexpr uint32_t kIgnoreIfNoGlyph = 0x20;
  static constexpr uint32_t kIgnoreLineBreak = 0x40;
  static constexpr uint32_t kDirectToScreen = 0x80;

  // When `*image` is null, it and its bitmap are allocated from the pool; so is `*rows`.
  Status(EFIAPI* StringToImage)(HiiFontProtocol* self, uint32_t flags, const char16_t* text,
                                const FontDisplayInfo* font, ImageOutput** image, size_t x, size_t y, RowInfo** rows,
                                size_t* row_count, size_t* columns);
  Status(EFIAPI* StringIdToImage)(HiiFontProtocol* self, uint32_t flags, HiiHandle handle, StringId id,
                                  const char* language, const FontDisplayInfo* font, ImageOutput** image, size_t x,
                                  size_t y, RowInfo** rows, size_t* row_count, size_t* columns);
  // `*image` must be null going in. The caller frees it and its bitmap.
  Status(EFIAPI* GetGlyph)(HiiFontProtocol* self, char16_t character, const FontDisplayInfo* font, ImageOutput** image,
                           size_t* baseline);
  Status(EFIAPI* GetFontInfo)(HiiFontProtocol* self, void** font_handle, const FontDisplayInfo* wanted,
                              FontDisplayInfo** found, const char16_t* text);
};
static_assert(sizeof(HiiFontProtocol) == 32);

}  // namespace uefi
