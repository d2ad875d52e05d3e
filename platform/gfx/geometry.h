// Points, rectangles and affine transforms. The y axis points down, so positive angles turn clockwise.
#pragma once

#include <algorithm>
#include <optional>

namespace gfx {

struct Point {
  float x = 0;
  float y = 0;

  friend constexpr bool operator==(const Point&, const Point&) = default;
};

// The right and bottom edges are exclusive.
template <typename T>
struct BasicRect {
  T left = 0;
  T top = 0;
  T right = 0;
  T bottom = 0;

  static constexpr BasicRect FromSize(T width, T height) { return {0, 0, width, height}; }
  static constexpr BasicRect FromXywh(T x, T y, T width, T height) { return {x, y, x + width, y + height}; }

  constexpr T width() const { return right - left; }
  constexpr T height() const { return bottom - top; }
  constexpr bool empty() const { return !(left < right && top < bottom); }

  constexpr bool Contains(T x, T y) const { return x >= left && x < right && y >= top && y < bottom; }
  constexpr bool Contains(const BasicRect& other) const {
    return other.left >= left && other.top >= top && other.right <= right && other.bottom <= bottom;
  }

  // Rectangles that only touch along an edge do not intersect.
  constexpr bool Intersects(const BasicRect& other) const { return !Intersection(other).empty(); }

  // All zero when nothing is shared.
  constexpr BasicRect Intersection(const BasicRect& other) const {
    const BasicRect shared{std::max(left, other.left), std::max(top, other.top), std::min(right, other.right),
                           std::min(bottom, other.bottom)};
    return shared.empty() ? BasicRect{} : shared;
  }

  // An empty rectangle adds nothing.
  constexpr BasicRect Union(const BasicRect& other) const {
    if (empty()) return other;
    if (other.empty()) return *this;
    return {std::min(left, other.left), std::min(top, other.top), std::max(right, other.right),
            std::max(bottom, other.bottom)};
  }

  constexpr BasicRect Offset(T dx, T dy) const { return {left + dx, top + dy, right + dx, bottom + dy}; }
  constexpr BasicRect Outset(T margin) const { return {left - margin, top - margin, right + margin, bottom + margin}; }
  constexpr BasicRect Inset(T margin) const { return Outset(-margin); }

  friend constexpr bool operator==(const BasicRect&, const BasicRect&) = default;
};

using Rect = BasicRect<float>;
using IntRect = BasicRect<int>;

constexpr Rect ToRect(const IntRect& rect) {
  return {static_cast<float>(rect.left), static_cast<float>(rect.top), static_cast<float>(rect.right),
          static_cast<float>(rect.bottom)};
}

// Conversions to whole pixels. They saturate far outside any screen, so the results are safe to add and subtract.
int Floor(float value);
int Ceil(float value);
int Round(float value);
IntRect Round(const Rect& rect);
IntRect RoundOut(const Rect& rect);

// Maps (x, y) to (xx * x + xy * y + dx, yx * x + yy * y + dy).
struct Matrix {
  float xx = 1, xy = 0, dx = 0;
  float yx = 0, yy = 1, dy = 0;

  static constexpr Matrix Translation(float x, float y) { return {.dx = x, .dy = y}; }
  static constexpr Matrix Scaling(float x, float y) { return {.xx = x, .yy = y}; }
  static Matrix Rotation(float degrees, Point pivot);

  constexpr bool IsAxisAligned() const { return xy == 0 && yx == 0; }
  constexpr bool IsTranslation() const { return IsAxisAligned() && xx == 1 && yy == 1; }

  constexpr Point Map(Point point) const {
    return {xx * point.x + xy * point.y + dx, yx * point.x + yy * point.y + dy};
  }
  // The bounding box of the mapped corners.
  Rect MapRect(const Rect& rect) const;

  std::optional<Matrix> Inverse() const;

  // The transform that applies `inner` first.
  Matrix operator*(const Matrix& inner) const;
};

}  // namespace gfx
