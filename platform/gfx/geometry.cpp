/*
 * Turns float coordinates into whole pixels, and builds, combines and inverts affine transforms.
 * Round() and Ceil() rest on Floor(), so they share its saturation. Rotation() and Inverse() are
 * products of simpler matrices and rely on operator* applying its right-hand side first.
 */
#include "platform/gfx/geometry.h"

#include <array>
#include <cmath>
#include <numbers>

namespace gfx {
namespace {

constexpr float kFarAway = 1 << 24;

// Also disposes of NaN, which fails the first comparison.
float Saturate(float value) { return value > -kFarAway ? std::min(value, kFarAway) : -kFarAway; }

// Quarter turns come out exact, so they stay on the pixel grid.
float SnapToZero(double value) { return std::abs(value) < 1e-9 ? 0.0f : static_cast<float>(value); }

}  // namespace

int Floor(float value) {
  // Unsaturated input could lie outside an int's range, where the cast is undefined. The cast
  // drops the fraction towards zero, so -2.5 gives -2 and is then lowered to -3.
  value = Saturate(value);
  const int truncated = static_cast<int>(value);
  return static_cast<float>(truncated) > value ? truncated - 1 : truncated;
}

int Ceil(float value) { return -Floor(-value); }

// Halves go up: 2.5 becomes 3 and -2.5 becomes -2.
int Round(float value) { return Floor(value + 0.5f); }

IntRect Round(const Rect& rect) { return {Round(rect.left), Round(rect.top), Round(rect.right), Round(rect.bottom)}; }

IntRect RoundOut(const Rect& rect) { return {Floor(rect.left), Floor(rect.top), Ceil(rect.right), Ceil(rect.bottom)}; }

Matrix Matrix::Rotation(float degrees, Point pivot) {
  const double radians = static_cast<double>(degrees) * std::numbers::pi / 180;
  const float sine = SnapToZero(std::sin(radians));
  const float cosine = SnapToZero(std::cos(radians));
  const Matrix about_origin{.xx = cosine, .xy = -sine, .yx = sine, .yy = cosine};
  return Translation(pivot.x, pivot.y) * about_origin * Translation(-pivot.x, -pivot.y);
}

Rect Matrix::MapRect(const Rect& rect) const {
  // A turn can make any corner the outermost, and a negative scale swaps sides.
  const std::array corners = {Map({rect.left, rect.top}), Map({rect.right, rect.top}), Map({rect.left, rect.bottom}),
                              Map({rect.right, rect.bottom})};
  const auto [left, right] = std::minmax({corners[0].x, corners[1].x, corners[2].x, corners[3].x});
  const auto [top, bottom] = std::minmax({corners[0].y, corners[1].y, corners[2].y, corners[3].y});
  return {left, top, right, bottom};
}

std::optional<Matrix> Matrix::Inverse() const {
  const float determinant = xx * yy - xy * yx;
  if (determinant == 0) return std::nullopt;
  const Matrix linear{.xx = yy / determinant, .xy = -xy / determinant, .yx = -yx / determinant, .yy = xx / determinant};
  // Takes the translation off first: doubling and adding 10 sends 10 to 30, and on the way back
  // (30 - 10) / 2 is 10.
  return linear * Translation(-dx, -dy);
}

Matrix Matrix::operator*(const Matrix& inner) const {
  const Point origin = Map({inner.dx, inner.dy});
  return {.xx = xx * inner.xx + xy * inner.yx,
          .xy = xx * inner.xy + xy * inner.yy,
          .dx = origin.x,
          .yx = yx * inner.xx + yy * inner.yx,
          .yy = yx * inner.xy + yy * inner.yy,
          .dy = origin.y};
}

}  // namespace gfx
