#include "platform/gfx/blend.h"

namespace gfx {
namespace {

using Pair = uint64_t;

constexpr Pair kPairAlpha = 0xFF000000FF000000;

Pair Load(const Pixel* pixels) {
  Pair pair;
  __builtin_memcpy(&pair, pixels, sizeof(pair));
  return pair;
}

void Store(Pixel* pixels, Pair pair) { __builtin_memcpy(pixels, &pair, sizeof(pair)); }

constexpr Pair MakePair(Pixel first, Pixel second) { return first | Pair{second} << 32; }
constexpr Pixel First(Pair pair) { return static_cast<Pixel>(pair); }
constexpr Pixel Second(Pair pair) { return static_cast<Pixel>(pair >> 32); }

constexpr Pair FadePair(Pair pair, uint32_t weight) {
  return (((pair & kLaneMask) * weight >> 8) & kLaneMask) | (((pair >> 8) & kLaneMask) * weight & ~kLaneMask);
}

// Text and art are mostly clear or opaque, and a translucent panel has one alpha throughout.
void BlendQuad(Pixel* destination, Pair front, Pair back) {
  const Pair alphas = front & kPairAlpha;
  const uint8_t alpha = AlphaOf(First(front));
  const bool uniform = ((alphas ^ (back & kPairAlpha)) | (First(alphas) ^ Second(alphas))) == 0;
  if (!uniform) {
    const Pair under_front = Load(destination);
    const Pair under_back = Load(destination + 2);
    front = MakePair(Over(First(front), First(under_front)), Over(Second(front), Second(under_front)));
    back = MakePair(Over(First(back), First(under_back)), Over(Second(back), Second(under_back)));
  } else if (alpha != kOpaque) {
    front += FadePair(Load(destination), kFullWeight - alpha);
    back += FadePair(Load(destination + 2), kFullWeight - alpha);
  }
  Store(destination, front);
  Store(destination + 2, back);
}

template <typename Filter>
void BlendFiltered(Pixel* destination, int count, const Pixel* source, Filter filter) {
  for (; count >= 8; count -= 8, source += 8, destination += 8) {
    const Pair a = Load(source), b = Load(source + 2), c = Load(source + 4), d = Load(source + 6);
    if ((a | b | c | d) == 0) continue;
    BlendQuad(destination, filter(a), filter(b));
    BlendQuad(destination + 4, filter(c), filter(d));
  }
  for (int i = 0; i < count; ++i) destination[i] = Over(First(filter(source[i])), destination[i]);
}

}  // namespace

void FillRun(Pixel* destination, int count, Pixel source) {
  const Pair pair = MakePair(source, source);
  for (; count >= 16; count -= 16, destination += 16) {
#pragma GCC unroll 8
    for (int i = 0; i < 16; i += 2) Store(destination + i, pair);
  }
  for (int i = 0; i < count; ++i) destination[i] = source;
}

void CopyRun(Pixel* destination, int count, const Pixel* source) {
  for (; count >= 16; count -= 16, source += 16, destination += 16) {
#pragma GCC unroll 8
    for (int i = 0; i < 16; i += 2) Store(destination + i, Load(source + i));
  }
  for (int i = 0; i < count; ++i) destination[i] = source[i];
}

void BlendColour(Pixel* destination, int count, Pixel source) {
  if (source == 0) return;
  if (AlphaOf(source) == kOpaque) return FillRun(destination, count, source);
  const Pair pair = MakePair(source, source);
  const uint32_t remaining = kFullWeight - AlphaOf(source);
  for (; count >= 8; count -= 8, destination += 8) {
#pragma GCC unroll 4
    for (int i = 0; i < 8; i += 2) Store(destination + i, pair + FadePair(Load(destination + i), remaining));
  }
  for (int i = 0; i < count; ++i) destination[i] = Over(source, destination[i]);
}

void BlendColour(Pixel* destination, int count, Pixel source, const uint8_t* coverage) {
  for (int i = 0; i < count; ++i) {
    if (coverage[i] != 0) destination[i] = Over(Fade(source, WeightOf(coverage[i])), destination[i]);
  }
}

void BlendPixels(Pixel* destination, int count, const Pixel* source, uint8_t alpha) {
  if (alpha == kOpaque) return BlendFiltered(destination, count, source, [](Pair pair) { return pair; });
  BlendFiltered(destination, count, source, [weight = WeightOf(alpha)](Pair pair) { return FadePair(pair, weight); });
}

}  // namespace gfx
