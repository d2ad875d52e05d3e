#include "codec/jpeg_math.h"

#include <algorithm>

namespace codec {
namespace {

constexpr int kFractionBits = 14;

// kSecantN is 1 / (2 cos(N pi / 16)).
constexpr int kSecant1 = 8352;
constexpr int kSecant2 = 8867;
constexpr int kSecant3 = 9852;
constexpr int kSecant4 = 11585;
constexpr int kSecant5 = 14745;
constexpr int kSecant6 = 21407;
constexpr int kSecant7 = 41990;

constexpr int kRedFromCr = 23400;
constexpr int kGreenFromCb = 5638;
constexpr int kGreenFromCr = 11700;
constexpr int kBlueFromCb = 28190;

// The coefficients of a hostile file would overflow a 32-bit product.
int Multiply(int value, int factor) { return static_cast<int>(int64_t{value} * factor >> kFractionBits); }

uint32_t ToChannel(int fixed) {
  return static_cast<uint32_t>(std::clamp<int>(static_cast<int16_t>(fixed >> kFractionBits), 0, UINT8_MAX));
}

}  // namespace

void InverseDct8(int16_t* values, size_t stride) {
  const auto x = [=](size_t index) -> int { return values[index * stride]; };

  const int t0 = Multiply(x(0), kSecant4);
  const int t4 = Multiply(x(4), kSecant4);
  const int p26 = Multiply(x(2) + x(6), kSecant4);
  const int a = Multiply(x(2) + p26, kSecant2);
  const int d = Multiply(x(2) - p26, kSecant6);
  const int even[] = {t0 + t4 + a, t0 - t4 + d, t0 - t4 - d, t0 + t4 - a};

  const int p35 = Multiply(x(3) + x(5), kSecant4);
  const int p1357 = Multiply(x(1) + x(3) + x(5) + x(7), kSecant4);
  const int b = Multiply(x(1) + x(3) + p1357, kSecant2);
  const int g = Multiply(x(1) + x(3) - p1357, kSecant6);
  const int odd[] = {Multiply(x(1) + p35 + b, kSecant1), Multiply(x(1) - p35 + g, kSecant3),
                     Multiply(x(1) - p35 - g, kSecant5), Multiply(x(1) + p35 - b, kSecant7)};

  for (size_t i = 0; i < 4; ++i) {
    values[i * stride] = static_cast<int16_t>((even[i] + odd[i]) >> 1);
    values[(7 - i) * stride] = static_cast<int16_t>((even[i] - odd[i]) >> 1);
  }
}

uint32_t YCbCrToRgb(int16_t y, int16_t cb, int16_t cr) {
  const int luminance = y * (1 << kFractionBits);
  const uint32_t red = ToChannel(luminance + kRedFromCr * cr);
  const uint32_t green = ToChannel(luminance - kGreenFromCb * cb - kGreenFromCr * cr);
  const uint32_t blue = ToChannel(luminance + (kGreenFromCb * cb >> 3) + kBlueFromCb * cb);
  return red << 16 | green << 8 | blue;
}

}  // namespace codec
