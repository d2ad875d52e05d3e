/*
 * Runs timers, animations, update listeners, drag trackers and the tick counter's rate on
 * simulated time. A test sets something up, advances the firmware's clock, lets the toolkit react
 * through RunTickers, DrawAfter, Play or RunModalPass, and then compares counts, values or
 * positions. MotionTest has the rate measured before a test's body starts, so the time that takes
 * does not fall between the waits a test counts on. ClockTest swaps the firmware's stall instead
 * and has the rate measured afresh in a new session.
 */
#include <gmock/gmock.h>

#include <functional>

#include "gui/core/animation.h"
#include "gui/core/clock.h"
#include "gui/core/scroller.h"
#include "gui/core/timer.h"
#include "tests/host/support/desktop_fixture.h"
#include "tests/host/toolkit/probe.h"

namespace gui {
namespace {

using namespace std::chrono_literals;
using testing::ElementsAre;

// The simulated counter's rate.
constexpr uint64_t kTicksPerSecond = 1'000'000'000;

class MotionTest : public support::DesktopTest {
 protected:
  MotionTest() { TscFrequency(); }  // Measuring it takes time.

  CApplication& application = CApplication::Instance();
  CTimerManager& timers = CTimerManager::Instance();
};

// A period of 1 is 100 ms here. The first wait ends at 350 ms, so one RunTickers delivers three
// ticks. The phase stays with the start: the fourth tick is due at 400 ms, so it is missing at 390
// and there at 410. Counted from the late delivery it would be due at 450.
TEST_F(MotionTest, TimersCatchUpAndKeepTheirPhase) {
  int ticks = 0;
  Timer timer = timers.AddCallbackTimer(1, [&] { ++ticks; });
  for (const auto& [wait, expected] : {std::pair{350ms, 3}, {40ms, 3}, {20ms, 4}}) {
    firmware.clock.Advance(wait);
    timers.RunTickers();
    EXPECT_EQ(ticks, expected);
  }
  // Assigning to the handle ends the first timer, and the new callback gives up its own handle in
  // its first tick. One second holds several periods, yet the count goes from 4 to 5 only.
  timer = timers.AddCallbackTimer(2, [&] { ++ticks, timer = {}; });
  firmware.clock.Advance(1s);
  timers.RunTickers();
  EXPECT_EQ(ticks, 5);
}

// The tick's callback runs a whole modal pass, as a dialog would, while its own tick is still
// being delivered. The orphan timer is due at the same moment, but its view went with
// RemoveFromParent, so `view` must not be used after that line.
TEST_F(MotionTest, ATickThatOpensADialogIsNotDeliveredAgainAndNoneGoesToADestroyedView) {
  int ticks = 0;
  const Timer timer = timers.AddCallbackTimer(1, [&] { ++ticks, application.RunModalPass(); });
  CView& view = desktop().AddChild();
  const Timer orphan = timers.AddViewTimer(view, 1);
  view.RemoveFromParent();
  firmware.clock.Advance(110ms);
  timers.RunTickers();
  EXPECT_EQ(ticks, 1);
}

TEST_F(MotionTest, AnAnimationWaitsRunsPausesAndTurns) {
  double value = -1;
  std::vector<std::string> log;
  CAnimation animation({.duration = 400,
                        .delay = 100,
                        .auto_reverse = true,
                        .milestones = {300},
                        .on_progress = [&](double eased) { value = eased; },
                        .on_finished = [&] { log.push_back("finished"); },
                        .on_milestone = [&](size_t) { log.push_back("milestone"); }});
  // The comma matters: the frame is drawn first, and then the value that on_progress left behind
  // is read.
  const auto value_after = [&](sim::Duration time) { return DrawAfter(time), value; };
  animation.Start();
  // Still within the delay of 100 ms. The value is 0 and no longer -1, so progress is reported
  // while the animation waits.
  EXPECT_EQ(value_after(50ms), 0);
  // 200 ms in all, less the delay, is 100 of 400 ms, hence 0.25. The tolerance of 0.01 stands for
  // 4 ms of the run.
  EXPECT_NEAR(value_after(150ms), 0.25, 0.01);
  animation.Stop();
  EXPECT_NEAR(value_after(1s), 0.25, 0.01);
  EXPECT_THAT(log, ElementsAre());
  animation.Resume();
  // The second spent stopped does not count: 100 + 200 ms of 400 is 0.75.
  EXPECT_NEAR(value_after(200ms), 0.75, 0.01);
  EXPECT_EQ(value_after(150ms), 1);
  // The way back waits for the delay again: of these 200 ms, 100 pass at 1 and 100 run, which
  // gives 1 - 0.25. "finished" is in the log by now, so it marks the end of the way out.
  EXPECT_NEAR(value_after(200ms), 0.75, 0.01);
  EXPECT_THAT(log, ElementsAre("milestone", "finished"));
}

// The first progress call destroys the animation, and with it the callback that is running.
// Nothing may touch either afterwards, and the manager must not keep an entry for it.
TEST_F(MotionTest, AnAnimationMayBeDestroyedByItsOwnCallback) {
  std::optional<CAnimation> animation;
  animation.emplace(AnimationOptions{.on_progress = [&](double) { animation.reset(); }, .on_finished = [] { FAIL(); }});
  animation->Start();
  DrawAfter();
  EXPECT_TRUE(CAnimationManager::Instance().IsIdle());
}

TEST_F(MotionTest, ListenersRunOnceAFlushAndOnlyWhileTheirOwnerExists) {
  CView& view = desktop().AddChild();
  CView& owner = desktop().AddChild();
  int runs = 0;
  // Both SetX calls below fall into one flush, so the listener runs once for them and sees 50. It
  // sets 10, which is a change and brings the second run; that one sets 10 again, which is none,
  // and so the chain ends.
  view.AddListener(MakeRef<CUpdateNode>(owner, [&] { ++runs, view.SetX(std::min(view.GetX(), 10)); }), kXChanged);
  view.SetX(5);
  view.SetX(50);
  DrawAfter();
  EXPECT_EQ(runs, 2);
  view.SetY(3);
  DrawAfter();
  view.SetX(60);
  // The change to 60 is still waiting for its flush when the owner goes, so the listener has to be
  // dropped even with a run pending.
  owner.RemoveFromParent();
  DrawAfter();
  EXPECT_EQ(runs, 2);
}

// The glide grows with the square of the speed: 700 px/s carries a view 175 pixels on, and 1400
// px/s carries it 700. On the grid, -42 - 175 = -217 settles at the nearest multiple of 100. Four
// moves, or moves of one pixel, give no glide at all. By the thumb the view goes against the
// pointer, two pixels for each of its own.
TEST_F(MotionTest, AThrownViewGlidesOnAsItsSpeedSays) {
  const struct {
    const char* name;
    int step, steps;  // Pixels in 10 ms, and how often.
    bool thumb;
    int grid;
    // Empty means no limit, so that -1 can be a limit like any other.
    std::optional<int> min;
    int rests_at;
  } kCases[] = {
      {"700 px/s", -7, 6, false, 0, {}, -42 - 175}, {"1400 px/s", 14, 6, false, 0, {}, 84 + 700},
      {"on a grid", -7, 6, false, 100, {}, -200},   {"too few moves", -7, 4, false, 0, {}, -28},
      {"too near", -1, 9, false, 0, {}, -9},        {"a limit of -1", -7, 6, false, 0, -1, -1},
      {"by the thumb", 7, 6, true, 0, {}, -84},
  };
  for (const auto& test : kCases) {
    CView& view = Place(desktop().AddChild(), 0, 0, 10, 912);
    CScroller scroller(&view, Axes::kVertical);
    scroller.tracker().freedom().y.min = test.min;
    scroller.tracker().SetThumbMode(test.thumb);
    scroller.SetSnapGrid({0, test.grid});
    Play({sim::MoveTo(500, 400)});
    scroller.BeginDrag();
    for (int i = 1; i <= test.steps; ++i) {
      // Reading the keyboard takes the other millisecond.
      firmware.clock.Advance(9ms);
      // The pointer drifts sideways as well, which a vertical scroller has to ignore; the check of
      // GetX relies on it.
      firmware.input.MovePointer(500 + i, 400 + i * test.step);
      application.RunModalPass();
    }
    scroller.EndDrag();
    Settle();
    // Integer division makes the tolerance zero for short ways: 217 / 50 allows 4 pixels, 28 / 50
    // none.
    EXPECT_NEAR(view.GetY(), test.rests_at, std::abs(test.rests_at) / 50) << test.name;
    EXPECT_EQ(view.GetX(), 0);
  }
}

// The pointer takes hold at the corner (100, 100). Moving it by (50, -40) asks for 150 by 60, and
// the limit cuts the width to 120. The move to (10, 10) comes after the tracker is gone and must
// change nothing.
TEST_F(MotionTest, ResizingKeepsToItsLimitsAndEndsWithTheTracker) {
  CView& view = Place(desktop().AddChild(), 0, 0, 100, 100);
  Play({sim::MoveTo(100, 100)});
  std::optional<CResizeTracker> tracker(&view);
  tracker->freedom().x.max = 120;
  tracker->Begin();
  Play({sim::MoveTo(150, 60), [&] { tracker.reset(); }, sim::MoveTo(10, 10)});
  EXPECT_EQ(view.GetBounds(), (gfx::IntRect{0, 0, 120, 60}));
}

// The counter's rate is measured at its first use, which comes here.
class ClockTest : public support::DesktopTest {
 protected:
  // The firmware's stall, but the calls that `overruns` picks last four times as long: the machine was not run for a
  // while, as a busy host or an interrupt does to it. A new session measures again.
  void OverrunStalls(std::function<bool(int call)> overruns) {
    // The count lives in the closure and starts at zero with each replacement. The stall has to be
    // in place before the session reopens, or the new measurement could still use the old one.
    firmware.boot_services.Stall = sim::Efi([this, overruns, calls = 0](size_t microseconds) mutable {
      firmware.clock.Spend(std::chrono::microseconds(microseconds) * (overruns(calls++) ? 4 : 1));
      return Status::kSuccess;
    });
    Reopen();
  }

  CApplication& application = CApplication::Instance();
};

TEST_F(ClockTest, OneStallThatOverrunsLeavesTheRateAlone) {
  // The long stall comes first, third or fifth. Taken alone, it would make the rate look four
  // times as high.
  for (const int late : {0, 2, 4}) {
    OverrunStalls([late](int call) { return call == late; });
    EXPECT_NEAR(TscFrequency(), kTicksPerSecond, kTicksPerSecond / 100) << "stall " << late;
  }
}

// Every stall overran: the loop finds the rate by the real-time clock within seconds, and the time goes on from where
// it was, neither back nor with a jump. Setting the real-time clock meanwhile does not mislead it.
TEST_F(ClockTest, ARateThatEveryStallSkewedIsCorrectedWithoutAJump) {
  for (const bool set_meanwhile : {false, true}) {
    OverrunStalls([](int) { return true; });
    // Makes sure that the skew took hold; with a rate that was right from the start, the rest
    // would prove nothing.
    ASSERT_GT(TscFrequency(), 3 * kTicksPerSecond);
    int64_t before = NowMilliseconds(), longest_step = 0;
    // The passes take time of their own, so the last seconds are measured on the simulator's clock.
    std::pair<sim::Duration, int64_t> late_start;
    for (int pass = 0; pass < 4000; ++pass) {
      // Pass 600 is some three seconds in.
      if (set_meanwhile && pass == 600) firmware.rtc.Set(2031, 7, 1, 8, 30);
      firmware.clock.Advance(5ms);
      application.RunModalPass();
      const int64_t now = NowMilliseconds();
      ASSERT_GE(now, before);
      longest_step = std::max(longest_step, now - before);
      before = now;
      // About 15 seconds have gone by, and the rate should be right from here on. The 999 passes
      // that remain advance the clock by some 5 seconds, in which both clocks must agree within
      // 2%.
      if (pass == 3000) late_start = {firmware.clock.Now(), now};
    }
    // A pass advances 5 ms and takes a little itself. At the skewed rate the time falls behind,
    // and making that up at once would show here as a long step.
    EXPECT_LE(longest_step, 10) << set_meanwhile;
    const int64_t simulated = (firmware.clock.Now() - late_start.first) / 1ms;
    EXPECT_NEAR(before - late_start.second, simulated, simulated / 50) << set_meanwhile;
    EXPECT_NEAR(TscFrequency(), kTicksPerSecond, kTicksPerSecond / 100) << set_meanwhile;
  }
}

}  // namespace
}  // namespace gui
