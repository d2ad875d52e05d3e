// Colours as callers name them, and pixels as bitmaps store them.
#pragma once

#include <array>
#include <cstdint>

namespace gfx {

// 0xAARRGGBB, not premultiplied.
using Colour = uint32_t;

// 0xAARRGGBB with each channel premultiplied by the alpha. In memory that is blue, green, red, alpha, so opaque pixels
// can go to Graphics Output as they are.
using Pixel = uint32_t;

inline constexpr uint8_t kOpaque = 0xFF;

inline constexpr Colour kTransparent = 0;
inline constexpr Colour kBlack = 0xFF000000;
inline constexpr Colour kWhite = 0xFFFFFFFF;

constexpr uint8_t AlphaOf(Colour colour) { return static_cast<uint8_t>(colour >> 24); }
constexpr uint8_t RedOf(Colour colour) { return static_cast<uint8_t>(colour >> 16); }
constexpr uint8_t GreenOf(Colour colour) { return static_cast<uint8_t>(colour >> 8); }
constexpr uint8_t BlueOf(Colour colour) { return static_cast<uint8_t>(colour); }

constexpr Colour Argb(uint32_t alpha, uint32_t red, uint32_t green, uint32_t blue) {
  return alpha << 24 | red << 16 | green << 8 | blue;
}

constexpr Colour WithAlpha(Colour colour, uint8_t alpha) {
  return Argb(alpha, RedOf(colour), GreenOf(colour), BlueOf(colour));
}

// a * b / 255, rounded.
constexpr uint8_t MultiplyAlpha(uint8_t a, uint8_t b) {
  const uint32_t product = uint32_t{a} * b + 128;
  return static_cast<uint8_t>((product + (product >> 8)) >> 8);
}

constexpr Pixel Premultiply(Colour colour) {
  const uint8_t alpha = AlphaOf(colour);
  return Argb(alpha, MultiplyAlpha(RedOf(colour), alpha), MultiplyAlpha(GreenOf(colour), alpha),
              MultiplyAlpha(BlueOf(colour), alpha));
}

// Four rows (red, green, blue, alpha) of five: the weights of red, green, blue and alpha, then an offset in 0..255.
// It applies to colours that are not premultiplied.
using ColourMatrix = std::array<float, 20>;

}  // namespace gfx
