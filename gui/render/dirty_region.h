// The parts of the screen that are out of date, as a few rectangles that never overlap: were a pixel in two of them, a
// translucent view would be blended over it twice.
#pragma once

#include <array>
#include <cstddef>
#include <span>

#include "platform/gfx/geometry.h"

namespace gui {

class DirtyRegion {
 public:
  // With more separate rectangles than this, the whole screen is repainted.
  static constexpr size_t kCapacity = 40;

  void Add(gfx::IntRect area, const gfx::IntRect& screen);

  bool empty() const { return count_ == 0; }
  std::span<const gfx::IntRect> rects() const { return {rects_.data(), count_}; }

 private:
  std::array<gfx::IntRect, kCapacity> rects_{};
  size_t count_ = 0;
};

}  // namespace gui
