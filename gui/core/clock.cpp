#include "gui/core/clock.h"

#include <algorithm>
#include <optional>

#include "platform/base/hardware.h"
#include "platform/base/lifetime.h"
#include "platform/base/log.h"
#include "platform/uefi/event.h"

namespace gui {
namespace {

constexpr uint64_t kMillisecondsPerSecond = 1000;
constexpr uint64_t kMicrosecondsPerSecond = 1'000'000;

// A stall that the firmware is interrupted in, or whose machine the host does not run for a while, ends late and makes
// the counter look faster than it is; none ends early. So the quickest of a few is the one to believe. A stall also
// costs a little of its own beyond what it was asked for, which the difference between a short and a long one
// cancels.
constexpr uint64_t kShortStallMicroseconds = 250;
constexpr uint64_t kLongStallMicroseconds = 1250;
constexpr int kCalibrationStalls = 5;  // Of each length.

// The rate is then checked against the real-time clock, between two of its second boundaries this many seconds apart,
// and again after a correction, until a check agrees. A boundary counts only when the readings on either side of it
// lie close together, so that a long pass of the loop cannot blur it; a reading that has not moved on by exactly one
// second means the clock was set, and starts over.
constexpr int64_t kCheckSeconds = 2;
constexpr int kMostChecks = 3;
constexpr uint64_t kReadingsPerSecond = 500;
constexpr uint64_t kBoundarySharpness = 100;  // A boundary is known to a hundredth of a second.
constexpr uint64_t kCheckGiveUpSeconds = 60;  // A clock that never gives two sharp boundaries is not asked again.
constexpr uint64_t kRateTolerancePerMille = 20;
constexpr int64_t kSecondsPerDay = 86'400;

uint64_t ReadTicks() { return GetHardware().ReadTimeStampCounter(); }

uint64_t FewestTicksDuring(uint64_t microseconds) {
  uint64_t fewest = UINT64_MAX;
  for (int i = 0; i < kCalibrationStalls; ++i) {
    const uint64_t start = ReadTicks();
    uefi::Stall(uefi::Microseconds(microseconds));
    fewest = std::min(fewest, ReadTicks() - start);
  }
  return fewest;
}

uint64_t MeasureFrequency() {
  const uint64_t short_stall = FewestTicksDuring(kShortStallMicroseconds);
  const uint64_t long_stall = FewestTicksDuring(kLongStallMicroseconds);
  const uint64_t per_second = kMicrosecondsPerSecond / (kLongStallMicroseconds - kShortStallMicroseconds);
  if (long_stall > short_stall) return (long_stall - short_stall) * per_second;
  // A counter too coarse to tell them apart.
  return std::max<uint64_t>(long_stall, 1) * kMicrosecondsPerSecond / kLongStallMicroseconds;
}

// Whole seconds go separately, so that the product cannot overflow.
int64_t TicksTo(uint64_t ticks, uint64_t frequency, uint64_t units_per_second) {
  return static_cast<int64_t>(ticks / frequency * units_per_second + ticks % frequency * units_per_second / frequency);
}

struct RateCheck {
  bool done = false;
  int checks = 0;
  uint64_t started = 0;
  uint64_t last_reading = 0;               // Ticks.
  std::optional<int64_t> last_second;      // Of the day.
  std::optional<uint64_t> first_boundary;  // Ticks.
  int64_t seconds_since = 0;
};

// The time goes on from an origin at the rate that holds since then. A corrected rate takes over from a new origin,
// now, so that the time neither jumps nor goes back.
struct ClockState {
  uint64_t frequency = 0;
  uint64_t origin_ticks = 0;
  int64_t origin_microseconds = 0;
  RateCheck check;
};

ClockState& Calibrated() {
  ClockState& clock = StateOf<Lifetime::kSession, ClockState>();
  if (clock.frequency == 0) clock.frequency = MeasureFrequency();
  return clock;
}

int64_t MicrosecondsAt(const ClockState& clock, uint64_t ticks) {
  // The counter never goes back; should it seem to, the time stands still instead.
  const uint64_t elapsed = ticks > clock.origin_ticks ? ticks - clock.origin_ticks : 0;
  return clock.origin_microseconds + TicksTo(elapsed, clock.frequency, kMicrosecondsPerSecond);
}

// Whether the rate was corrected.
bool Adopt(ClockState& clock, uint64_t measured, uint64_t now) {
  const uint64_t difference = measured > clock.frequency ? measured - clock.frequency : clock.frequency - measured;
  if (difference * 1000 <= clock.frequency * kRateTolerancePerMille) return false;
  Log("clock: the counter runs at %d kHz by the real-time clock, not %d kHz", measured / 1000, clock.frequency / 1000);
  clock.origin_microseconds = MicrosecondsAt(clock, now);
  clock.origin_ticks = now;
  clock.frequency = measured;
  return true;
}

void StepRateCheck(ClockState& clock, uint64_t now) {
  RateCheck& check = clock.check;
  if (check.started == 0) check.started = now;
  if (check.last_second && now - check.last_reading < clock.frequency / kReadingsPerSecond) return;

  uefi::Time time{};
  if (IsError(uefi::Runtime().GetTime(&time, nullptr))) {
    check.done = true;
    return;
  }
  const int64_t second = (time.hour * 60 + time.minute) * 60 + time.second;
  if (check.last_second && second != *check.last_second) {
    const bool one_on = second == (*check.last_second + 1) % kSecondsPerDay;
    const bool sharp = now - check.last_reading <= clock.frequency / kBoundarySharpness;
    if (!one_on) {
      check.first_boundary.reset();
    } else if (check.first_boundary) {
      ++check.seconds_since;
    }
    if (one_on && sharp) {
      const uint64_t boundary = check.last_reading + (now - check.last_reading) / 2;
      if (!check.first_boundary) {
        check.first_boundary = boundary;
        check.seconds_since = 0;
      } else if (check.seconds_since >= kCheckSeconds) {
        const int checks = check.checks + 1;
        const bool corrected = Adopt(clock, (boundary - *check.first_boundary) / check.seconds_since, now);
        // The next check begins at this boundary, judged by the new rate.
        check = {.done = !corrected || checks == kMostChecks,
                 .checks = checks,
                 .started = now,
                 .last_reading = now,
                 .last_second = second,
                 .first_boundary = boundary};
        return;
      }
    }
  }
  check.last_second = second;
  check.last_reading = now;
  if (now - check.started > kCheckGiveUpSeconds * clock.frequency) check.done = true;
}

}  // namespace

uint64_t TscFrequency() { return Calibrated().frequency; }

int64_t TicksToMilliseconds(uint64_t ticks) { return TicksTo(ticks, TscFrequency(), kMillisecondsPerSecond); }

int64_t NowMilliseconds() { return NowMicroseconds() / static_cast<int64_t>(kMillisecondsPerSecond); }

int64_t NowMicroseconds() {
  const ClockState& clock = Calibrated();
  return MicrosecondsAt(clock, ReadTicks());
}

void CheckClockRate() {
  ClockState& clock = Calibrated();
  if (!clock.check.done) StepRateCheck(clock, ReadTicks());
}

void StartClock() { StateOf<Lifetime::kSession, ClockState>(); }

}  // namespace gui
