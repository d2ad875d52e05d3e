// Picks the decoder for an image file by its first bytes. Files may come from any volume that is plugged in, so their
// size is capped.
#pragma once

#include <cstdint>

#include "platform/base/bytes.h"
#include "platform/base/result.h"
#include "platform/gfx/bitmap.h"

namespace gui {

// The largest screen that setup can be shown on.
inline constexpr uint64_t kMaxImagePixels = 4096 * 2160;

using ImageDecoder = Result<gfx::Bitmap> (*)(ByteSpan file, uint64_t max_pixels);

// There always is one: the BMP decoder gets whatever is neither JPEG nor PNG.
ImageDecoder SelectImageDecoder(ByteSpan file);

Result<gfx::Bitmap> DecodeImage(ByteSpan file);

// The POST screen's JPEG decoder, for plain JFIF files only: none with a restart segment, and tables of a kind either
// all in one segment or each in its own. Where the POST screen refuses a sampling it cannot decode, the toolkit shows
// a black picture of the file's size.
struct CJpegDecoder {
  static Result<gfx::Bitmap> OnDecode(ByteSpan file, uint64_t max_pixels);
};

}  // namespace gui
