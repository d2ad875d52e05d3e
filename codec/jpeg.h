// Decodes baseline JPEG files (ITU-T T.81) with three components, sampled 4:4:4 or 4:2:0, without restart intervals.
#pragma once

#include "codec/limits.h"
#include "platform/base/bytes.h"
#include "platform/base/result.h"
#include "platform/gfx/bitmap.h"

namespace codec {

bool IsJpeg(ByteSpan file);

// What becomes of a file whose colours are sampled other than 4:4:4 or 4:2:0 (4:2:2, say).
enum class OtherSampling : uint8_t { kRefused, kLeftBlack };

// An opaque bitmap. Fails with kUnsupported for any other kind of file, for a damaged one and for one sampled otherwise
// unless it is to be left black, or with kOutOfResources.
Result<gfx::Bitmap> DecodeJpeg(ByteSpan file, uint64_t max_pixels = kMaxPixels,
                               OtherSampling other_sampling = OtherSampling::kRefused);

}  // namespace codec
