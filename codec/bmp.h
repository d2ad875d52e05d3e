// Uncompressed, bottom-up BMP files: decodes those of 1, 4, 8, 24 or 32 bits a pixel, and writes those of 32.
#pragma once

#include "codec/limits.h"
#include "platform/base/bytes.h"
#include "platform/base/result.h"
#include "platform/gfx/bitmap.h"

namespace codec {

bool IsBmp(ByteSpan file);

// An opaque bitmap. Fails with kUnsupported for any other kind of file and for a damaged one, or with kOutOfResources.
Result<gfx::Bitmap> DecodeBmp(ByteSpan file, uint64_t max_pixels = kMaxPixels);

// The pixels go into the file as they are. Fails only with kOutOfResources.
Result<Bytes> EncodeBmp(const gfx::Bitmap& picture);

}  // namespace codec
