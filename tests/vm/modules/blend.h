// The unit of the emulator's benchmarks: one plain source-over loop across the whole screen, as a naive compositor
// would blend a page. A figure in blends says how a pass compares with that, whatever the host's speed.
#pragma once

#include <algorithm>
#include <limits>
#include <span>

#include "gui/core/clock.h"
#include "platform/gfx/bitmap.h"

namespace probe {

[[gnu::optimize("no-tree-vectorize")]] inline void PlainBlend(std::span<const gfx::Pixel> source,
                                                              std::span<gfx::Pixel> target) {
  for (size_t i = 0; i < source.size(); ++i) {
    const uint32_t rest = 256 - (source[i] >> 24);
    const uint32_t red_blue = (target[i] & 0xFF00FF) * rest >> 8 & 0xFF00FF;
    const uint32_t alpha_green = (target[i] >> 8 & 0xFF00FF) * rest & 0xFF00FF00;
    target[i] = source[i] + (red_blue | alpha_green);
  }
}

// The best of several runs, since the host does other things too. The bitmaps are screen-sized.
inline int64_t BlendMicroseconds(const gfx::Bitmap& source, gfx::Bitmap& target) {
  int64_t best = std::numeric_limits<int64_t>::max();
  for (int run = 0; run < 9; ++run) {
    const int64_t start = gui::NowMicroseconds();
    PlainBlend(source.pixels(), target.pixels());
    best = std::min(best, gui::NowMicroseconds() - start);
  }
  return std::max<int64_t>(best, 1);
}

inline int64_t BlendMicroseconds(int width, int height) {
  gfx::Bitmap target = *gfx::Bitmap::Create(width, height, gfx::kBlack);
  return BlendMicroseconds(*gfx::Bitmap::Create(width, height, 0x80336699), target);
}

}  // namespace probe
