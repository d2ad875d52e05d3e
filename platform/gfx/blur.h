// Blurs: of a whole bitmap, for what lies behind a dialog, and of coverage, for shadows and glows.
#pragma once

#include "platform/gfx/bitmap.h"
#include "platform/gfx/mask.h"
#include "platform/gfx/paint.h"

namespace gfx {

// Replaces each pixel by the mean of the 21 x 21 around it, the edges repeating outwards. The result is opaque.
void BoxBlur(Bitmap& bitmap);

// Blurs `mask` in place. It must leave a margin of `blur.radius` around its shape for the blur to spread into.
void BlurMask(Mask& mask, const Blur& blur);

}  // namespace gfx
