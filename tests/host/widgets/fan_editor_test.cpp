// Moving the points of a manual fan curve.
#include "gui/fan/fan_curve_container.h"
#include "gui/text/text_label.h"
#include "tests/host/widgets/widget_test.h"

namespace gui {
namespace {

using testing::ElementsAre;
using uefi::FanCurve;

constexpr FanCurve kCurve{{10, 100, 200, 300, 371}, {200, 180, 120, 60, 20}};

// Next to an outer point, an inner one may come level with it: -50 ends at 10 and 490 at 371.
// Between inner points a gap stays, so 290 ends at 173, which is 27 short of 200. Heights stay
// between those of the two outer points, and a point that moves past its neighbours takes them
// along: 240 becomes 200 and lifts point 1 from 180 to 200.
TEST(FanPoints, StayInOrderAndWithinTheirBounds) {
  const struct {
    FanCurve before;
    size_t point;
    Position to;
    FanCurve after;
  } kCases[] = {
      {kCurve, 1, {-50, 180}, {{10, 10, 200, 300, 371}, kCurve.y}},
      {kCurve, 1, {290, 180}, {{10, 173, 200, 300, 371}, kCurve.y}},
      {kCurve, 3, {490, 60}, {{10, 100, 200, 371, 371}, kCurve.y}},
      {kCurve, 2, {200, -9}, {kCurve.x, {200, 180, 20, 20, 20}}},
      {kCurve, 2, {200, 240}, {kCurve.x, {200, 200, 200, 60, 20}}},
      // Bounds that contradict each other.
      {{{0, 198, 218, 238, 371}, kCurve.y}, 2, {230, 120}, {{0, 198, 218, 238, 371}, kCurve.y}},
      {{kCurve.x, {50, 90, 90, 90, 100}}, 3, {300, 0}, {kCurve.x, {50, 100, 100, 100, 100}}},
  };
  // The binding copies each case, so the drags can change the curve while the table stays
  // constant.
  for (auto [curve, point, to, after] : kCases) {
    DragFanPoint(curve, point, to.x);
    DragFanPointVertical(curve, point, to.y);
    EXPECT_EQ(curve.x, after.x);
    EXPECT_EQ(curve.y, after.y);
  }
}

class FanEditor : public WidgetTest {
 protected:
  // The editor is a member with its own initialiser, so it exists before this body runs, although
  // it is declared further down.
  FanEditor() { editor.SetProfile({.manual = kCurve}); }

  static Text Tooltip() {
    const CView& view = CDesktop::Instance().GetTooltip().GetView();
    return view.IsVisible() ? static_cast<CTextLabel*>(view.GetFirstChild()->GetComponent())->GetText() : u"";
  }

  // The graph's corner is at 100, 100.
  CFanCurveContainer& editor =
      AddOwned<CFanCurveContainer>(Box(90, 90, 515, 266) + attr::CurveOffsetX(10) + attr::CurveOffsetY(10));
};

TEST_F(FanEditor, ADraggedPointStopsShortOfItsNeighbour) {
  // Point 2 lies at 200, 120 in the graph and so at 300, 220 on the screen; the press is slightly
  // off its centre. The move asks for about 110, but the point is held at 124, 24 away from its
  // left neighbour at 100.
  Play({sim::MoveTo(303, 222), sim::ButtonDown(), sim::MoveTo(213, 225)});
  EXPECT_THAT(editor.GetFanCurvePoints().x, ElementsAre(10, 100, 124, 300, 371));
  EXPECT_EQ(Tooltip(), u"Temperature: 25°C\nFan Power Duty: 50%");

  Play({sim::ButtonUp()});
  EXPECT_EQ(Tooltip(), u"");
  EXPECT_THAT(events, ElementsAre(WidgetEvent::kActivated));
  editor.RestoreFanCurvePoints();
  EXPECT_EQ(editor.GetFanCurvePoints(), kCurve);

  // The same kind of drag, started right on the point, must change nothing outside the manual
  // mode.
  editor.SetFanCurveMode(uefi::FanMode::kSilent);
  Play({sim::MoveTo(300, 220), sim::ButtonDown(), sim::MoveTo(250, 225), sim::ButtonUp()});
  EXPECT_EQ(editor.GetFanCurvePoints(), kCurve);
}

TEST_F(FanEditor, TheKeysPickAPointUpAndMoveIt) {
  Focus(editor);
  Play({sim::kRight, sim::kEnter, sim::kRight, sim::kUp, sim::kUp});
  EXPECT_EQ(Tooltip(), u"Temperature: 41°C\nFan Power Duty: 53%");
  Play({sim::kEnter});
  const FanCurve moved = editor.GetFanCurvePoints();
  EXPECT_NE(moved, kCurve);

  // Escape returns to the points as they were when this move began, not to the curve of the
  // profile.
  Play({sim::kEnter, sim::kLeft, sim::kDown, sim::kEscape});
  EXPECT_EQ(editor.GetFanCurvePoints(), moved);
}

}  // namespace
}  // namespace gui
