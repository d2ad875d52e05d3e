// How large a picture the decoders will make room for.
#pragma once

#include <cstdint>

#include "platform/base/result.h"
#include "platform/gfx/bitmap.h"

namespace codec {

inline constexpr uint64_t kMaxPixels = (uint64_t{1} << 30) - 1;

// An opaque black bitmap for a file that claims this size. Fails with kUnsupported or kOutOfResources.
Result<gfx::Bitmap> AllocatePicture(uint32_t width, uint32_t height, uint64_t max_pixels);

}  // namespace codec
