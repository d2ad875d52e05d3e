// The fan control page, driven by the pointer and the keys.
#include "forms/board.h"
#include "frontend/fans/fan_profiles.h"
#include "frontend/monitor/board_info.h"
#include "frontend/pages/fans/fan_control_page.h"
#include "frontend/tree/navigation.h"
#include "gui/fan/fan_points.h"
#include "platform/uefi/event.h"
#include "platform/uefi/fan_settings.h"
#include "tests/host/monitor/page_test.h"

namespace frontend {
namespace {

using board_forms::kZeFan;
using uefi::FanMode;

// Where things are on the 1024 x 768 screen.
constexpr gui::Position kGraph = {335, 254};
constexpr gui::Position kFanButton = {197, 298};
constexpr int kFanPitch = 35;
constexpr gui::Position kStandard = {325, 582};
constexpr int kModePitch = 84;
constexpr gui::Position kFanOff = {770, 600};
constexpr gui::Position kUndo = {364, 676};
constexpr gui::Position kApply = {688, 676};
constexpr gui::Position kExit = {826, 676};

// The order of the slider.
constexpr std::array kModeOrder = {FanMode::kStandard, FanMode::kSilent, FanMode::kTurbo, FanMode::kFullSpeed,
                                   FanMode::kManual};

sim::Step Click(gui::Position at) { return sim::Click(at.x, at.y); }

sim::Step ClickFan(size_t fan) { return sim::Click(kFanButton.x, kFanButton.y + static_cast<int>(fan) * kFanPitch); }

sim::Step ClickMode(FanMode mode) {
  const auto stop = std::ranges::find(kModeOrder, mode) - kModeOrder.begin();
  return sim::Click(kStandard.x + static_cast<int>(stop) * kModePitch, kStandard.y);
}

// A point of the published manual curve, on the screen.
gui::Position ManualPoint(size_t fan, size_t point) {
  const uefi::FanCurve curve =
      ScaleFanCurvePoints(PublishedFanProfiles()[fan].manual, gui::kFanGraphWidth, gui::kFanGraphHeight);
  return {kGraph.x + curve.x[point], kGraph.y + curve.y[point]};
}

sim::Steps Drag(gui::Position from, gui::Position by) {
  return {sim::MoveTo(from.x, from.y), sim::ButtonDown(), sim::MoveTo(from.x + by.x / 2, from.y + by.y / 2),
          sim::MoveTo(from.x + by.x, from.y + by.y), sim::ButtonUp()};
}

class FanPageTest : public PageTest {
 protected:
  FanPageTest() {
    EnterSetup();
    OpenDesktop();
    ShowPage(BlankPage());
    CurrentPage() = &BlankPage();
  }

  static uint8_t Stored(size_t fan, size_t offset) { return Cached(kZeFan, 18 * fan + offset); }
};

TEST_F(FanPageTest, AModeTakesEffectAsSoonAsItIsChosen) {
  OpenFanControlPage();
  Play({});
  Screenshot("fan_page_cpu");
  EXPECT_EQ(Stored(0, 1), 0);
  // It opens with the focus on the fan's mode.
  Play({sim::kRight});
  EXPECT_EQ(Stored(0, 1), 1);
  Play({sim::kLeft});
  EXPECT_EQ(Stored(0, 1), 0);

  Play({ClickMode(FanMode::kSilent)});
  EXPECT_EQ(Stored(0, 1), 1);
  EXPECT_EQ(PublishedFanProfiles()[0].mode, FanMode::kSilent);
  // The arrow keys go along the slider, and each stop is applied on the way.
  Play({sim::kRight});
  EXPECT_EQ(Stored(0, 1), 2);
  Play({sim::kRight});
  EXPECT_EQ(Stored(0, 0), static_cast<uint8_t>(uefi::FanControl::kFullSpeed));

  Play({Click(kExit)});
  EXPECT_TRUE(IsLastShown(&BlankPage()));
  OpenFanControlPage();
  Play({});
  EXPECT_EQ(PublishedFanProfiles()[0].mode, FanMode::kFullSpeed);
}

TEST_F(FanPageTest, TheControlsWaitWhileAFanIsBeingChosen) {
  OpenFanControlPage();
  // Past the slider's left end and the curve, to the fans.
  Play({sim::kLeft, sim::kLeft, sim::kDown});
  Screenshot("fan_page_choosing");
  Play({ClickMode(FanMode::kManual)});
  EXPECT_EQ(Stored(0, 1), 0);

  // Enter takes the fan, and the keys go on to its mode.
  Play({sim::kDown, sim::kEnter, sim::kRight});
  EXPECT_EQ(Stored(1, 1), 1);
  EXPECT_EQ(Stored(0, 1), 0);
}

TEST_F(FanPageTest, AManualCurveIsAppliedOnlyWithApply) {
  OpenFanControlPage();
  Play({ClickFan(2), ClickMode(FanMode::kManual)});
  Screenshot("fan_page_manual");
  const uint8_t middle_before = Stored(2, 8);
  const uint8_t lower_before = Stored(2, 12);

  // A point that is put back where it was leaves nothing to apply.
  const gui::Position middle = ManualPoint(2, 2);
  Play(Drag(middle, {40, 0}));
  Play(Drag({middle.x + 40, middle.y}, {-40, 0}));
  Play({Click(kApply)});
  EXPECT_EQ(Stored(2, 8), middle_before);

  // Going to another mode and back forgets a drag.
  Play(Drag(middle, {40, -30}));
  Play({ClickMode(FanMode::kStandard), ClickMode(FanMode::kManual), Click(kApply)});
  EXPECT_EQ(Stored(2, 8), middle_before);

  Play(Drag(ManualPoint(2, 1), {-25, 0}));
  Play(Drag(middle, {40, -30}));
  Screenshot("fan_page_dragged");
  Play({Click(kUndo)});
  EXPECT_EQ(ManualPoint(2, 2), middle);
  Play(Drag(middle, {40, -30}));
  Play({Click(kApply)});
  EXPECT_EQ(Stored(2, 1), 3);
  EXPECT_GT(Stored(2, 8), middle_before);
  EXPECT_EQ(Stored(2, 12), lower_before);
  EXPECT_EQ(ManualPoint(2, 2).x, middle.x + 40);
}

TEST_F(FanPageTest, OnlyAChassisFanUnderDcControlCanStop) {
  OpenFanControlPage();
  Play({ClickFan(2), ClickMode(FanMode::kStandard), Click(kFanOff), Click(kApply)});
  EXPECT_EQ(Stored(2, 15), 0);  // Not in Standard mode.

  Play({ClickMode(FanMode::kManual), Click(kFanOff), Click(kApply)});
  EXPECT_EQ(Stored(2, 15), 1);
  EXPECT_TRUE(PublishedFanProfiles()[2].stops);
  Screenshot("fan_page_stops");

  // Under PWM control it may not.
  Play({sim::Click(500, 215)});
  EXPECT_EQ(Stored(2, 0), static_cast<uint8_t>(uefi::FanControl::kPwm));
  EXPECT_EQ(PublishedFanProfiles()[2].type, uefi::FanType::kPwm);
  EXPECT_EQ(Stored(2, 15), 1);
  EXPECT_FALSE(PublishedFanProfiles()[2].stops);

  // Back under DC control the fan runs on until it is switched off again.
  Play({sim::Click(620, 215)});
  EXPECT_EQ(Stored(2, 0), static_cast<uint8_t>(uefi::FanControl::kDc));
  EXPECT_EQ(Stored(2, 15), 0);
  EXPECT_FALSE(PublishedFanProfiles()[2].stops);
}

TEST_F(FanPageTest, OptimizeAllCalibratesTheFans) {
  OpenFanControlPage();
  EXPECT_EQ(PublishedFanProfiles()[0].minimum_duty, 51);
  Play({sim::Click(197, 256)});
  EXPECT_EQ(PublishedFanProfiles()[0].minimum_duty, uefi::DutyOfPercent(12));
  EXPECT_EQ(PublishedFanProfiles()[2].minimum_duty, uefi::DutyOfPercent(35));
}

TEST_F(PageTest, TheFanPageOpensWithoutTheBoardsServices) {
  OpenDesktop();
  ShowPage(BlankPage());
  CurrentPage() = &BlankPage();
  OpenFanControlPage();
  Play({ClickMode(FanMode::kManual), Click(kApply), Click(kFanOff)});
  Screenshot("fan_page_empty");
  Play({sim::kEscape});
  EXPECT_TRUE(IsLastShown(&BlankPage()));
}

}  // namespace
}  // namespace frontend
