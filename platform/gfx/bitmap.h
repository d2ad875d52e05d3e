// A rectangle of premultiplied pixels, top row first, with no padding between rows.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <span>

#include "platform/gfx/colour.h"
#include "platform/gfx/geometry.h"

namespace gfx {

class Bitmap {
 public:
  // Rasteriser spans hold 16-bit signed coordinates.
  static constexpr int kMaxSide = 0x7FFF;

  // A bitmap filled with `colour`; none when a side is not within 1..kMaxSide or memory is short.
  static std::optional<Bitmap> Create(int width, int height, Colour colour = kTransparent);

  int width() const { return width_; }
  int height() const { return height_; }
  IntRect bounds() const { return IntRect::FromSize(width_, height_); }

  std::span<Pixel> pixels() { return {pixels_.get(), Index(0, height_)}; }
  std::span<const Pixel> pixels() const { return {pixels_.get(), Index(0, height_)}; }
  std::span<Pixel> Row(int y) { return {&pixels_[Index(0, y)], static_cast<size_t>(width_)}; }
  std::span<const Pixel> Row(int y) const { return {&pixels_[Index(0, y)], static_cast<size_t>(width_)}; }
  Pixel& At(int x, int y) { return pixels_[Index(x, y)]; }
  const Pixel& At(int x, int y) const { return pixels_[Index(x, y)]; }

  // A promise that no pixel is translucent, which turns drawing the bitmap into a plain copy. Erase() and a Canvas that
  // covers the whole bitmap with something opaque keep it up to date; whoever writes pixels directly must do so too.
  bool opaque() const { return opaque_; }
  void set_opaque(bool opaque) { opaque_ = opaque; }

  // Replaces every pixel, without blending.
  void Erase(Colour colour);

 private:
  Bitmap(std::unique_ptr<Pixel[]> pixels, int width, int height)
      : pixels_(std::move(pixels)), width_(width), height_(height) {}

  size_t Index(int x, int y) const {
    return static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x);
  }

  std::unique_ptr<Pixel[]> pixels_;
  int width_;
  int height_;
  bool opaque_ = false;
};

}  // namespace gfx
