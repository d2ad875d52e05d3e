// Decodes baseline JPEG files (ITU-T T.81) with three components, sampled 4:4:4 or 4:2:0, without restart intervals.
#pragma once

#include "codec/limits.h"
#include "platform/base/bytes.h"
#include "platform/base/result.h"
#include "platform/gfx/bitmap.h"

namespace codec {

bool IsJpeg(ByteSpan file);

// An opaque bitmap; one sampled otherwise is left black. Fails with kUnsupported for any other kind of file and for a
// damaged one, or with kOutOfResources.
Result<gfx::Bitmap> DecodeJpeg(ByteSpan file, uint64_t max_pixels = kMaxPixels);

}  // namespace codec
