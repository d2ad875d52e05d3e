// The line that shows a fan's curve in a graph.
#pragma once

#include <array>

#include "gui/core/events.h"
#include "platform/gfx/canvas.h"
#include "platform/uefi/fan_profile.h"

namespace gui {

class CView;

inline constexpr gfx::Colour kCurveColour = 0xFFF2B700;

// It rises from the graph's bottom left corner, passes the curve's points and runs level to the right edge.
using CurveLine = std::array<gfx::Point, uefi::FanCurve::kPoints + 3>;

// The graph fills `view` but for a margin of `offset`. The curve's points are designed pixels within the graph.
CurveLine LineOfCurve(const uefi::FanCurve& curve, const CView& view, Position offset);

void DrawCurveLine(gfx::Canvas& canvas, const CurveLine& line, gfx::Colour colour);

}  // namespace gui
