/*
 * Stores an outline as one list of nodes, with each contour recording only where it ends, so it
 * starts where the one before it ended. MoveTo() opens a contour, and the segment calls extend the
 * last one through Append(), which keeps its end equal to the node count. The shape builders are
 * made of these same calls.
 */
#include "platform/gfx/path.h"

#include <algorithm>
#include <array>

namespace gfx {
namespace {

// How far along its tangents, in radii, the controls of a cubic lie that best follows a quarter circle.
constexpr float kQuarterCircleReach = 0.5522848f;

Point Towards(Point from, Point to, float fraction) {
  return {from.x + (to.x - from.x) * fraction, from.y + (to.y - from.y) * fraction};
}

}  // namespace

Path Path::Polyline(std::span<const Point> points) {
  Path path;
  path.nodes_.reserve(points.size());
  // The first point starts the contour, as Append() has none to extend; no points give an empty
  // path.
  for (const Point point : points) path.LineTo(point);
  return path;
}

Path Path::Rectangle(const Rect& rect) {
  const auto [left, top, right, bottom] = rect;
  Path path = Polyline(std::to_array<Point>({{left, top}, {right, top}, {right, bottom}, {left, bottom}}));
  path.Close();
  return path;
}

Path Path::RoundRectangle(const Rect& rect, float radius) {
  // A 20 by 10 rectangle cuts a radius of 8 to 5. An empty one leaves nothing positive and falls
  // back to plain corners.
  radius = std::min({radius, rect.width() / 2, rect.height() / 2});
  if (radius <= 0) return Rectangle(rect);

  Path path;
  const auto turn = [&path](Point from, Point corner, Point to) {
    // Draws the straight side from the turn before, or starts the contour in the first turn;
    // Close() supplies the top side.
    path.LineTo(from);
    path.CubicTo(Towards(from, corner, kQuarterCircleReach), Towards(to, corner, kQuarterCircleReach), to);
  };
  const auto [left, top, right, bottom] = rect;
  turn({right - radius, top}, {right, top}, {right, top + radius});
  turn({right, bottom - radius}, {right, bottom}, {right - radius, bottom});
  turn({left + radius, bottom}, {left, bottom}, {left, bottom - radius});
  turn({left, top + radius}, {left, top}, {left + radius, top});
  path.Close();
  return path;
}

void Path::MoveTo(Point point) {
  nodes_.push_back({point, NodeKind::kOnCurve});
  contours_.push_back({.end = nodes_.size(), .closed = false});
}

void Path::LineTo(Point point) { Append(point, NodeKind::kOnCurve); }

void Path::QuadTo(Point control, Point point) {
  Append(control, NodeKind::kQuadControl);
  Append(point, NodeKind::kOnCurve);
}

void Path::CubicTo(Point first_control, Point second_control, Point point) {
  Append(first_control, NodeKind::kCubicControl);
  Append(second_control, NodeKind::kCubicControl);
  Append(point, NodeKind::kOnCurve);
}

void Path::Close() {
  // Only sets a flag: no node is added, and later segments still extend this contour.
  if (!contours_.empty()) contours_.back().closed = true;
}

void Path::Transform(const Matrix& matrix) {
  for (Node& node : nodes_) node.point = matrix.Map(node.point);
}

Rect Path::Bounds() const {
  if (nodes_.empty()) return {};
  const Point first = nodes_.front().point;
  // Starts from a node, since a zero rectangle would pull the origin in.
  Rect bounds{first.x, first.y, first.x, first.y};
  for (const Node& node : nodes_) {
    bounds = {std::min(bounds.left, node.point.x), std::min(bounds.top, node.point.y),
              std::max(bounds.right, node.point.x), std::max(bounds.bottom, node.point.y)};
  }
  return bounds;
}

void Path::Append(Point point, NodeKind kind) {
  if (contours_.empty()) return MoveTo(point);
  nodes_.push_back({point, kind});
  contours_.back().end = nodes_.size();
}

}  // namespace gfx
