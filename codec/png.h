// Decodes PNG files, through libpng.
#pragma once

#include "codec/limits.h"
#include "platform/base/bytes.h"
#include "platform/base/result.h"
#include "platform/gfx/bitmap.h"

namespace codec {

bool IsPng(ByteSpan file);

// The bitmap is marked opaque when no pixel is translucent. Fails with kUnsupported for any other kind of file and for
// a damaged one, or with kOutOfResources.
Result<gfx::Bitmap> DecodePng(ByteSpan file, uint64_t max_pixels = kMaxPixels);

}  // namespace codec
