// The inner loops of the canvas: runs of pixels, source over destination.
//
// They also have to be quick on an emulated processor, where a branch or a memory access costs many times what a
// multiplication does and vector instructions gain nothing. So they move pixels in pairs, work on all channels within
// one 64-bit register, and branch once for several pixels.
#pragma once

#include <cstdint>

#include "platform/gfx/colour.h"

namespace gfx {

// Weights run from 0 to 256, so that applying one is a shift rather than a division.
inline constexpr uint32_t kFullWeight = 256;

constexpr uint32_t WeightOf(uint8_t alpha) { return alpha + (alpha >> 7u); }

// A pixel with each channel in a 16-bit lane of its own, which leaves room for a weight.
inline constexpr uint64_t kLaneMask = 0x00FF00FF00FF00FF;

constexpr uint64_t ToLanes(Pixel pixel) { return (pixel | uint64_t{pixel} << 24) & kLaneMask; }
constexpr Pixel FromLanes(uint64_t lanes) { return static_cast<Pixel>(lanes | lanes >> 24); }

constexpr Pixel Fade(Pixel pixel, uint32_t weight) { return FromLanes((ToLanes(pixel) * weight >> 8) & kLaneMask); }
constexpr Pixel Over(Pixel source, Pixel destination) {
  return source + Fade(destination, kFullWeight - AlphaOf(source));
}

void FillRun(Pixel* destination, int count, Pixel source);
void CopyRun(Pixel* destination, int count, const Pixel* source);

void BlendColour(Pixel* destination, int count, Pixel source);
void BlendColour(Pixel* destination, int count, Pixel source, const uint8_t* coverage);
void BlendPixels(Pixel* destination, int count, const Pixel* source, uint8_t alpha);

}  // namespace gfx
