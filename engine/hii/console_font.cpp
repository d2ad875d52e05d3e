#include "engine/hii/console_font.h"

#include <algorithm>

#include "engine/hii/protocols.h"
#include "engine/hii/strings.h"
#include "platform/base/lifetime.h"
#include "platform/uefi/pool.h"

namespace engine {
namespace {

// By character; 0 for one that has not been measured. The fonts may change between two builds.
struct GlyphWidths {
  std::vector<uint8_t> by_character;
};

std::vector<uint8_t>& Widths() { return StateOf<Lifetime::kBuild, GlyphWidths>().by_character; }

// An image that the font protocol allocates, along with its pixels.
struct FontImage {
  ~FontImage() {
    if (image) uefi::PoolPtr<uefi::BltPixel>(image->bitmap).reset();
  }

  uefi::PoolPtr<uefi::ImageOutput> image;
};

Result<size_t> GlyphWidth(char16_t character) {
  uint8_t& width = Widths()[character];
  if (width != 0) return width;
  auto* font = TRY(LocateHiiProtocols()).font;
  FontImage glyph;
  TRY(font->GetGlyph(font, character, nullptr, uefi::Out(glyph.image), nullptr));
  if (glyph.image) return width = static_cast<uint8_t>(glyph.image->width);
  // Its glyph may be installed later, so the stand-in's width is not kept for it.
  return character == u' ' ? 0 : GlyphWidth(u' ');
}

}  // namespace

size_t GetStringWidth(TextView text) {
  Widths().resize(size_t{UINT16_MAX} + 1);
  size_t pixels = 0;
  for (const char16_t character : text) {
    const auto width = GlyphWidth(character);
    if (!width) break;
    pixels += *width;
  }
  return pixels / uefi::kGlyphWidth * kWidthPerCell;
}

size_t GetStringCells(uefi::HiiHandle handle, uefi::StringId id) {
  return GetStringWidth(GetHiiString(handle, id).value_or(Text())) / kWidthPerCell;
}

size_t GetMultiLineStringCells(uefi::HiiHandle handle, uefi::StringId id) {
  constexpr TextView kLineBreak = u"\r\n";
  const Text text = GetHiiString(handle, id).value_or(Text());
  size_t widest = 0;
  for (TextView rest = text; !rest.empty();) {
    const TextView line = rest.substr(0, rest.find(kLineBreak));
    widest = std::max(widest, GetStringWidth(line) / kWidthPerCell);
    rest.remove_prefix(std::min(rest.size(), line.size() + kLineBreak.size()));
  }
  return widest;
}

Result<StringBitmap> RenderStringToBitmap(TextView text, uefi::BltPixel foreground, uefi::BltPixel background) {
  auto* font = TRY(LocateHiiProtocols()).font;
  const Text terminated(text);
  const uefi::FontDisplayInfo display{foreground, background, 0, {}};
  uefi::PoolPtr<uefi::RowInfo> rows;
  size_t row_count = 0;
  const auto render = [&](uefi::ImageOutput** image) {
    return font->StringToImage(font, uefi::HiiFontProtocol::kWrap, terminated.c_str(), &display, image, 0, 0,
                               uefi::Out(rows), &row_count, nullptr);
  };

  // Into an image of the protocol's own choosing, of which the first row is kept.
  FontImage drawn;
  TRY(render(uefi::Out(drawn.image)));
  if (!rows || row_count == 0 || !drawn.image || drawn.image->bitmap == nullptr) return Status::kNotFound;
  const auto width = static_cast<uint16_t>(rows->line_width);
  const auto height = static_cast<uint16_t>(std::max(rows->line_height, uefi::kGlyphHeight));

  StringBitmap bitmap{width, std::vector<uefi::BltPixel>(size_t{width} * height, background)};
  const uefi::ImageOutput& image = *drawn.image;
  const size_t columns = std::min<size_t>(width, image.width);
  for (size_t y = 0; y < std::min<size_t>(height, image.height); ++y) {
    std::copy_n(image.bitmap + y * image.width, columns, bitmap.pixels.begin() + static_cast<ptrdiff_t>(y * width));
  }
  return bitmap;
}

}  // namespace engine
