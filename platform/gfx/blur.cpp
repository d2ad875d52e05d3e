#include "platform/gfx/blur.h"

#include <algorithm>
#include <cstddef>
#include <vector>

#include "platform/gfx/blend.h"

namespace gfx {
namespace {

constexpr int kBackdropRadius = 10;
constexpr uint32_t kBackdropWindow = 2 * kBackdropRadius + 1;

// Three box filters in a row are close to a Gaussian.
constexpr int kMaskPasses = 3;

// Runs a box filter along the rows and then along the columns of a `width` x `height` array. `widen` makes a sample
// summable and `mean` turns the sum over one window back into a sample.
template <typename Sample, typename Widen, typename Mean>
void BoxFilter(Sample* samples, int width, int height, int radius, Widen widen, Mean mean) {
  using Sum = decltype(widen(Sample{}));
  const int window = 2 * radius + 1;
  std::vector<Sum> buffer(static_cast<size_t>(std::max(width, height) + window));
  Sum* const line = buffer.data();

  const auto filter_line = [&](Sample* first, int count, ptrdiff_t step) {
    // Repeating the ends beforehand keeps the tests out of the loops.
    std::fill_n(line, radius, widen(first[0]));
#pragma GCC unroll 4
    for (int i = 0; i < count; ++i) line[radius + i] = widen(first[i * step]);
    std::fill_n(line + radius + count, radius + 1, widen(first[(count - 1) * step]));

    Sum sum = 0;
    for (int i = 0; i < window; ++i) sum += line[i];
#pragma GCC unroll 4
    for (int i = 0; i < count; ++i) {
      first[i * step] = mean(sum);
      sum += line[i + window] - line[i];
    }
  };
  for (int y = 0; y < height; ++y) filter_line(samples + ptrdiff_t{y} * width, width, 1);
  for (int x = 0; x < width; ++x) filter_line(samples + x, height, width);
}

uint8_t CombineCoverage(BlurStyle style, uint8_t sharp, uint8_t soft) {
  if (style == BlurStyle::kInner) return MultiplyAlpha(soft, sharp);
  const uint8_t outside = MultiplyAlpha(soft, static_cast<uint8_t>(kOpaque - sharp));
  return style == BlurStyle::kSolid ? static_cast<uint8_t>(sharp + outside) : outside;
}

}  // namespace

void BoxBlur(Bitmap& bitmap) {
  const auto mean = [](uint64_t lanes) {
    const auto lane = [lanes](int index) { return uint32_t{static_cast<uint16_t>(lanes >> 16 * index)}; };
    return Argb(kOpaque, lane(1) / kBackdropWindow, lane(2) / kBackdropWindow, lane(0) / kBackdropWindow);
  };
  BoxFilter(
      bitmap.pixels().data(), bitmap.width(), bitmap.height(), kBackdropRadius,
      [](Pixel pixel) { return ToLanes(pixel); }, mean);
  bitmap.set_opaque(true);
}

void BlurMask(Mask& mask, const Blur& blur) {
  const IntRect bounds = mask.bounds();
  if (bounds.empty() || blur.radius <= 0) return;
  const size_t size = static_cast<size_t>(bounds.width()) * static_cast<size_t>(bounds.height());
  uint8_t* const coverage = mask.At(bounds.left, bounds.top);

  Mask sharp(blur.style == BlurStyle::kNormal ? IntRect{} : bounds);
  if (!sharp.bounds().empty()) std::copy_n(coverage, size, sharp.At(bounds.left, bounds.top));

  for (int pass = 0; pass < kMaskPasses; ++pass) {
    // The radii of the passes add up to that of the blur.
    const int radius = (blur.radius + pass) / kMaskPasses;
    if (radius == 0) continue;
    const uint32_t reciprocal = (1u << 24) / static_cast<uint32_t>(2 * radius + 1) + 1;
    BoxFilter(
        coverage, bounds.width(), bounds.height(), radius, [](uint8_t sample) { return uint32_t{sample}; },
        [reciprocal](uint32_t sum) { return static_cast<uint8_t>(sum * reciprocal >> 24); });
  }

  if (sharp.bounds().empty()) return;
  const uint8_t* const shape = sharp.At(bounds.left, bounds.top);
  for (size_t i = 0; i < size; ++i) coverage[i] = CombineCoverage(blur.style, shape[i], coverage[i]);
}

}  // namespace gfx
