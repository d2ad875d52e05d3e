#include "codec/limits.h"

#include <algorithm>

namespace codec {

Result<gfx::Bitmap> AllocatePicture(uint32_t width, uint32_t height, uint64_t max_pixels) {
  const uint64_t pixels = uint64_t{width} * height;
  if (pixels == 0 || pixels > max_pixels || std::max(width, height) > gfx::Bitmap::kMaxSide) {
    return Status::kUnsupported;
  }
  std::optional<gfx::Bitmap> bitmap =
      gfx::Bitmap::Create(static_cast<int>(width), static_cast<int>(height), gfx::kBlack);
  if (!bitmap) return Status::kOutOfResources;
  return *std::move(bitmap);
}

}  // namespace codec
