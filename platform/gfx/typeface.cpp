#include "platform/gfx/typeface.h"

#include <freetype/freetype.h>
#include <freetype/ftsizes.h>

#include <algorithm>
#include <array>

#include "platform/gfx/rasteriser.h"

namespace gfx {
namespace {

constexpr int kMaxSize = 512;

// The font's own hints only, so that text looks the same whichever modules FreeType was built with.
constexpr FT_Int32 kLoadFlags = FT_LOAD_NO_BITMAP | FT_LOAD_NO_AUTOHINT;

constexpr char16_t kSurrogateMask = 0xFC00;
constexpr char16_t kHighSurrogate = 0xD800;
constexpr char16_t kLowSurrogate = 0xDC00;
constexpr char32_t kFirstSupplementary = 0x10000;

int ToPixels(FT_Pos subpixels) { return static_cast<int>((subpixels + kSubpixels / 2) >> 6); }

}  // namespace

char32_t TakeCodePoint(std::u16string_view& text) {
  const char16_t unit = text.front();
  text.remove_prefix(1);
  if ((unit & kSurrogateMask) != kHighSurrogate || text.empty() || (text.front() & kSurrogateMask) != kLowSurrogate) {
    return unit;
  }
  const char16_t low = text.front();
  text.remove_prefix(1);
  return kFirstSupplementary + static_cast<char32_t>((unit - kHighSurrogate) << 10 | (low - kLowSurrogate));
}

// The glyphs of one size, in pages of neighbouring characters. Each size has a FreeType size object of its own, so
// that the font's program for a size runs once, however the sizes take turns. The face frees them.
struct Typeface::Strike {
  static constexpr size_t kPageSize = 128;
  using Page = std::array<std::unique_ptr<Glyph>, kPageSize>;

  const Glyph* Find(char32_t character) const {
    const size_t index = character / kPageSize;
    return index < pages.size() && pages[index] ? (*pages[index])[character % kPageSize].get() : nullptr;
  }

  std::unique_ptr<Glyph>& Slot(char32_t character) {
    const size_t index = character / kPageSize;
    if (index >= pages.size()) pages.resize(index + 1);
    if (!pages[index]) pages[index] = std::make_unique<Page>();
    return (*pages[index])[character % kPageSize];
  }

  int size = 0;
  FT_Size scaled = nullptr;
  std::vector<std::unique_ptr<Page>> pages;
};

std::unique_ptr<Typeface> Typeface::Open(std::span<const std::byte> file) {
  FT_Face face = nullptr;
  if (FT_New_Memory_Face(FreeTypeLibrary(), reinterpret_cast<const FT_Byte*>(file.data()),
                         static_cast<FT_Long>(file.size()), 0, &face) != FT_Err_Ok) {
    return nullptr;
  }
  std::unique_ptr<Typeface> typeface(new Typeface(face));
  return FT_IS_SCALABLE(face) ? std::move(typeface) : nullptr;
}

Typeface::Typeface(FT_Face face) : face_(face) {}

Typeface::~Typeface() { FT_Done_Face(face_); }

FontMetrics Typeface::Metrics(int size) {
  const auto scale = [&](int units) {
    return ToPixels(FT_Pos{units} * std::clamp(size, 1, kMaxSize) * kSubpixels / face_->units_per_EM);
  };
  return {.ascent = -scale(face_->ascender),
          .descent = scale(-face_->descender),
          .leading = scale(face_->height - face_->ascender + face_->descender)};
}

const Glyph& Typeface::GlyphFor(char32_t character, int size) {
  std::unique_ptr<Glyph>& glyph = StrikeFor(size).Slot(character);
  if (!glyph) glyph = std::make_unique<Glyph>(Render(character, size));
  return *glyph;
}

bool Typeface::HasGlyph(char32_t character, int size) const {
  return std::ranges::any_of(
      strikes_, [&](const auto& strike) { return strike->size == size && strike->Find(character) != nullptr; });
}

int Typeface::Measure(std::u16string_view text, int size) {
  int width = 0;
  while (!text.empty()) width += GlyphFor(TakeCodePoint(text), size).advance;
  return width;
}

Path Typeface::Outline(std::u16string_view text, int size, Point pen) {
  Path path;
  while (!text.empty()) {
    if (!Load(TakeCodePoint(text), size)) continue;
    AppendOutline(path, face_->glyph->outline, Matrix{.dx = pen.x, .yy = -1, .dy = pen.y});
    pen.x += static_cast<float>(ToPixels(face_->glyph->advance.x));
  }
  return path;
}

Typeface::Strike& Typeface::StrikeFor(int size) {
  for (const auto& strike : strikes_) {
    if (strike->size == size) return *strike;
  }
  strikes_.push_back(std::make_unique<Strike>());
  strikes_.back()->size = size;
  return *strikes_.back();
}

bool Typeface::Load(char32_t character, int size) {
  if (character < U' ') return false;
  Strike& strike = StrikeFor(std::clamp(size, 1, kMaxSize));
  if (strike.scaled == nullptr) {
    FT_Size scaled = nullptr;
    if (FT_New_Size(face_, &scaled) != FT_Err_Ok) return false;
    if (FT_Activate_Size(scaled) != FT_Err_Ok ||
        FT_Set_Pixel_Sizes(face_, 0, static_cast<FT_UInt>(strike.size)) != FT_Err_Ok) {
      FT_Done_Size(scaled);
      return false;
    }
    strike.scaled = scaled;
  } else if (face_->size != strike.scaled && FT_Activate_Size(strike.scaled) != FT_Err_Ok) {
    return false;
  }
  return FT_Load_Char(face_, character, kLoadFlags) == FT_Err_Ok;
}

Glyph Typeface::Render(char32_t character, int size) {
  if (!Load(character, size)) return {};
  const FT_GlyphSlot slot = face_->glyph;
  Glyph glyph{.mask = {}, .advance = ToPixels(slot->advance.x)};
  if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != FT_Err_Ok) return glyph;

  const FT_Bitmap& rendered = slot->bitmap;
  glyph.mask = Mask(IntRect::FromXywh(slot->bitmap_left, -slot->bitmap_top, static_cast<int>(rendered.width),
                                      static_cast<int>(rendered.rows)));
  const IntRect bounds = glyph.mask.bounds();
  for (int row = 0; row < bounds.height(); ++row) {
    std::copy_n(rendered.buffer + ptrdiff_t{row} * rendered.pitch, bounds.width(),
                glyph.mask.At(bounds.left, bounds.top + row));
  }
  return glyph;
}

}  // namespace gfx
