#include "platform/gfx/bitmap.h"

#include <new>

#include "platform/gfx/blend.h"

namespace gfx {

std::optional<Bitmap> Bitmap::Create(int width, int height, Colour colour) {
  if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) return std::nullopt;
  std::unique_ptr<Pixel[]> pixels(new (std::nothrow) Pixel[static_cast<size_t>(width * height)]);
  if (!pixels) return std::nullopt;
  Bitmap bitmap(std::move(pixels), width, height);
  bitmap.Erase(colour);
  return bitmap;
}

void Bitmap::Erase(Colour colour) {
  FillRun(pixels_.get(), width_ * height_, Premultiply(colour));
  opaque_ = AlphaOf(colour) == kOpaque;
}

}  // namespace gfx
