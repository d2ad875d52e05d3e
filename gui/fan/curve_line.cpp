#include "gui/fan/curve_line.h"

#include "gui/core/layout_scale.h"
#include "gui/render/view.h"

namespace gui {
namespace {

constexpr float kCurveLineWidth = 2;

}  // namespace

CurveLine LineOfCurve(const uefi::FanCurve& curve, const CView& view, Position offset) {
  const auto at = [offset](int x, int y) {
    return gfx::Point{static_cast<float>(offset.x + x), static_cast<float>(offset.y + y)};
  };
  const auto point = [&](size_t index) { return at(ScaleX(curve.x[index]), ScaleY(curve.y[index])); };
  const int right = view.GetWidth() - 2 * offset.x;
  const int bottom = view.GetHeight() - 2 * offset.y;
  return {at(0, bottom), at(0, ScaleY(curve.y.front())),   point(0), point(1), point(2), point(3),
          point(4),      at(right, ScaleY(curve.y.back()))};
}

void DrawCurveLine(gfx::Canvas& canvas, const CurveLine& line, gfx::Colour colour) {
  canvas.DrawPolyline(line, {.colour = colour, .anti_alias = true, .stroke_width = kCurveLineWidth});
}

}  // namespace gui
