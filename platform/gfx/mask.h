// Coverage, 0 to 255, of the pixels of a rectangle: what glyphs, blurred shapes and shaped clips are made of.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "platform/gfx/geometry.h"

namespace gfx {

class Mask {
 public:
  Mask() = default;
  // Covers nothing yet. The bounds come out empty when memory is short, so that the mask draws nothing.
  explicit Mask(const IntRect& bounds);

  const IntRect& bounds() const { return bounds_; }

  // The coverage of (x, y), followed by that of the rest of its row.
  uint8_t* At(int x, int y) { return &coverage_[Index(x, y)]; }
  const uint8_t* At(int x, int y) const { return &coverage_[Index(x, y)]; }

 private:
  size_t Index(int x, int y) const {
    return static_cast<size_t>(y - bounds_.top) * static_cast<size_t>(bounds_.width()) +
           static_cast<size_t>(x - bounds_.left);
  }

  IntRect bounds_;
  std::unique_ptr<uint8_t[]> coverage_;
};

}  // namespace gfx
