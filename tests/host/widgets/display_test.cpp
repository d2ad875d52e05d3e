/*
 * Checks the widgets that mostly show something: text, bars, a gauge, a turning fan, pictures and
 * a clock. A test gives a value or lets simulated time pass and then reads the geometry, picture
 * or text that follows from it. The expected numbers hold at the default screen size; the clock's
 * test reopens with a larger one as well.
 */
#include "gui/text/text_label.h"
#include "gui/widgets/busy_indicator.h"
#include "gui/widgets/clock.h"
#include "gui/widgets/gauge_dial.h"
#include "gui/widgets/image_button.h"
#include "gui/widgets/text_item.h"
#include "gui/widgets/value_bar.h"
#include "tests/host/widgets/widget_test.h"

namespace gui {
namespace {

using namespace std::chrono_literals;
using testing::ElementsAre;

using Display = WidgetTest;

TEST_F(Display, ATextItemFollowsItsText) {
  auto& item = AddOwned<CTextItem>(Box(0, 0, 160, 25) + theme::kLabel + attr::FitHeight(true) + attr::FixedHeight(25));
  Bind(item, ValueKind::kText, u"Short");
  // One line keeps the fixed height of 25. Two lines take 18 each and 4 around them, and no text
  // takes no height.
  EXPECT_EQ(item.GetView().GetHeight(), 25);
  Play({ClickOn(item)});
  EXPECT_THAT(events, ElementsAre(WidgetEvent::kTextClicked));

  item.SetBoundValue(u"A prompt that needs a second line");
  EXPECT_EQ(item.GetView().GetHeight(), 2 * 18 + 4);
  item.SetBoundValue(u"");
  EXPECT_EQ(item.GetView().GetHeight(), 0);
  EXPECT_EQ(item.GetText(), u"");
}

TEST_F(Display, ABarStaysInsideItsView) {
  auto& bar = Add<CValueBar>(page, Box(0, 0, 102, 20));
  // The full bar is 100 pixels in a view of 102, so a pixel is a percent. A total of 0 makes the
  // first number a percentage itself. 0x4000'0000 times 100 does not fit in 32 bits, so the share
  // needs wider arithmetic. Values beyond either end stop there.
  const std::pair<Value, int> cases[] = {
      {Progress{50, 200}, 25},
      {Progress{30, 0}, 30},
      {Progress{0x4000'0000, 0x8000'0000}, 50},
      {Progress{9, 3}, 100},
      {250, 100},
      {-5, 0},
  };
  for (const auto& [value, width] : cases) {
    bar.SetBoundValue(value);
    EXPECT_EQ(bar.GetBarWidth(), width);
  }
}

TEST_F(Display, ANeedleTurnsWithItsValue) {
  auto& gauge = Add<CGaugeDial>(page, theme::kGauge + attr::StartAngle(0) + attr::EndAngle(270));
  Bind(gauge, ValueKind::kUint16, 450);
  // 225 of the 270 degrees: the value stands five sixths of the way along the sweep.
  EXPECT_EQ(gauge.GetNeedleAngle(), 225);
}

TEST_F(Display, AFanTurnsUntilItIsStopped) {
  auto& fan = Add<CBusyIndicator>(page, Box(0, 0, 31, 31));
  fan.SetBusyIndicatorSpeed(BusySpeed::kSlow);
  fan.RunBusyIndicator(true);
  // Ten pictures, counted downwards, one for each 34 ms; after 1845 the row starts over at 1854.
  // The 100 ms after the stop would be enough for further steps.
  for (const uint16_t id : {1853, 1852, 1851, 1850, 1849, 1848, 1847, 1846, 1845, 1854}) {
    DrawAfter(34ms);
    EXPECT_EQ(fan.GetImageId(), id);
  }
  fan.RunBusyIndicator(false);
  DrawAfter(100ms);
  EXPECT_EQ(fan.GetImageId(), 1854);
}

TEST_F(Display, ANewPictureSlidesInOverTheFadingOldOne) {
  auto& button = Add<CImageButton>(page, Box(0, 0, 200, 200) + attr::Image(art::kGaugeDial));
  const CView& back = *button.GetContentView().GetFirstChild();
  const CView& front = *button.GetContentView().GetLastChild();
  // Read before the change, since the old picture moves to the back view when the new one comes
  // in.
  const gfx::Bitmap* old_picture = front.GetImage();
  button.SetImageButtonImage(art::kGaugeNeedle);
  button.StartImageCrossFade();
  // Halfway: the front has 100 of its 200 pixels still to go, and the back has half of its alpha
  // left.
  DrawAfter(200ms);
  EXPECT_NEAR(front.GetX(), 100, 1);
  EXPECT_NEAR(back.GetAlpha(), 128, 1);
  EXPECT_EQ(back.GetImage(), old_picture);
  Settle();
  EXPECT_EQ(front.GetX(), 0);
}

TEST_F(Display, TheClockTurnsTheDayAndIsScaledOnce) {
  firmware.rtc.Set(2024, 2, 29, 23, 59, 58);
  auto& clock = AddOwned<CClock>(At(10, 10) + theme::kClock);
  const auto texts = [&] {
    std::vector<Text> shown;
    for (const CView& part : clock.GetContentView().Children()) {
      // The cast is unchecked. It relies on each child of the clock that is not a widget being a
      // text label.
      if (!WidgetOf(&part)) shown.push_back(static_cast<CTextLabel*>(part.GetComponent())->GetText());
    }
    return shown;
  };
  EXPECT_THAT(texts(), ElementsAre(u"23:59", u"02/29/2024", u"Thursday"));
  // Two seconds before midnight on a leap day; 2.2 seconds later time, date and weekday must all
  // have turned. The two clicks after it bring one choice each.
  Play({sim::Wait(2200ms), sim::Click(170, 18), sim::Click(100, 30)});
  EXPECT_THAT(texts(), ElementsAre(u"00:00", u"03/01/2024", u"Friday"));
  EXPECT_EQ(chosen.size(), 2u);

  firmware.screen.SetModes({{2048, 1536}});
  // Ends the session that `clock` belongs to, so neither it nor `texts` may be used below. At
  // twice the size, parts scaled a second time would stick out of the clock.
  Reopen();
  const CView& content = Add<CClock>(desktop(), theme::kClock).GetContentView();
  for (const CView& part : content.Children()) EXPECT_TRUE(content.GetBounds().Contains(part.GetBounds()));
}

}  // namespace
}  // namespace gui
