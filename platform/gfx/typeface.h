// A TrueType font and the cache of its rendered glyphs. Glyphs are hinted and advance by whole pixels, so text that
// starts on a pixel stays crisp.
#pragma once

#include <cstddef>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "platform/gfx/mask.h"
#include "platform/gfx/path.h"

struct FT_FaceRec_;

namespace gfx {

// Whole pixels from the baseline, y pointing down: the ascent is negative.
struct FontMetrics {
  int ascent = 0;
  int descent = 0;
  int leading = 0;
};

struct Glyph {
  Mask mask;  // Placed relative to the pen, which is on the baseline.
  int advance = 0;
};

// Removes the first character from `text`, which must not be empty. A surrogate without its partner stands alone.
char32_t TakeCodePoint(std::u16string_view& text);

class Typeface {
 public:
  // Null when `file` is not a font. The bytes are not copied and must outlive the typeface.
  static std::unique_ptr<Typeface> Open(std::span<const std::byte> file);

  Typeface(const Typeface&) = delete;
  Typeface& operator=(const Typeface&) = delete;
  ~Typeface();

  // Sizes are in pixels to the em.
  FontMetrics Metrics(int size);
  // A character that the font lacks gets its "missing" box; a control character is blank and takes no room.
  const Glyph& GlyphFor(char32_t character, int size);
  // Whether GlyphFor has the glyph at hand, with nothing left to render.
  bool HasGlyph(char32_t character, int size) const;
  int Measure(std::u16string_view text, int size);

  // The outlines of `text`, starting at `pen`: for text that is rotated, scaled or blurred.
  Path Outline(std::u16string_view text, int size, Point pen);

 private:
  struct Strike;

  explicit Typeface(FT_FaceRec_* face);

  Strike& StrikeFor(int size);
  bool Load(char32_t character, int size);
  Glyph Render(char32_t character, int size);

  FT_FaceRec_* face_;
  std::vector<std::unique_ptr<Strike>> strikes_;
};

}  // namespace gfx
