// An outline of straight and curved segments, to fill (by the non-zero winding rule), stroke or clip to.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/gfx/geometry.h"

namespace gfx {

class Path {
 public:
  enum class NodeKind : uint8_t { kOnCurve, kQuadControl, kCubicControl };

  struct Node {
    Point point;
    NodeKind kind;
  };

  struct Contour {
    size_t end;  // One past its last node.
    bool closed;
  };

  static Path Polyline(std::span<const Point> points);
  static Path Rectangle(const Rect& rect);
  // The radius shrinks to what fits.
  static Path RoundRectangle(const Rect& rect, float radius);

  // A segment continues the contour that the last MoveTo() began.
  void MoveTo(Point point);
  void LineTo(Point point);
  void QuadTo(Point control, Point point);
  void CubicTo(Point first_control, Point second_control, Point point);
  void Close();

  void Transform(const Matrix& matrix);

  // Encloses the control points too.
  Rect Bounds() const;

  std::span<const Node> nodes() const { return nodes_; }
  std::span<const Contour> contours() const { return contours_; }

 private:
  void Append(Point point, NodeKind kind);

  std::vector<Node> nodes_;
  std::vector<Contour> contours_;
};

}  // namespace gfx
