// How shapes, text and bitmaps are drawn. Paints are plain values: `Paint{.colour = kWhite, .anti_alias = true}`.
#pragma once

#include <cstdint>

#include "platform/gfx/colour.h"

namespace gfx {

class Typeface;

enum class PaintStyle : uint8_t { kFill, kStroke };

enum class BlurStyle : uint8_t {
  kNormal = 0,  // Soft inside and outside the shape.
  kSolid = 1,   // Solid inside, soft outside.
  kOuter = 2,   // Nothing inside, soft outside.
  kInner = 3,   // Soft inside, nothing outside.
};

// Softens the edge of a shape or of text over `radius` pixels. A radius that is not positive means no blur.
struct Blur {
  int radius = 0;
  BlurStyle style = BlurStyle::kNormal;
};

struct Paint {
  Colour colour = kBlack;
  bool anti_alias = false;  // Text is always anti-aliased.
  PaintStyle style = PaintStyle::kFill;
  // A stroke is centred on its path, so a crisp 1-pixel frame wants a rectangle inset by half a pixel. Width 0 is a
  // hairline: one pixel wide at any scale, running through the pixels that its coordinates name.
  float stroke_width = 0;
  Blur blur = {};
  Typeface* typeface = nullptr;  // Text needs one.
  int text_size = 12;            // Pixels to the em.
};

struct BitmapPaint {
  uint8_t alpha = kOpaque;
  const ColourMatrix* colour_matrix = nullptr;
};

}  // namespace gfx
