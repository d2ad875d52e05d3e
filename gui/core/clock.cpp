#include "gui/core/clock.h"

#include <algorithm>

#include "platform/base/hardware.h"
#include "platform/uefi/event.h"

namespace gui {
namespace {

constexpr uint64_t kMillisecondsPerSecond = 1000;
constexpr uint64_t kMicrosecondsPerSecond = 1'000'000;
constexpr uint64_t kCalibrationMicroseconds = 1000;

uint64_t ReadTicks() { return GetHardware().ReadTimeStampCounter(); }

uint64_t MeasureFrequency() {
  const uint64_t start = ReadTicks();
  uefi::Stall(uefi::Microseconds(kCalibrationMicroseconds));
  return std::max<uint64_t>(ReadTicks() - start, 1) * (kMicrosecondsPerSecond / kCalibrationMicroseconds);
}

// Whole seconds go separately, so that the product cannot overflow.
int64_t TicksTo(uint64_t ticks, uint64_t units_per_second) {
  const uint64_t frequency = TscFrequency();
  return static_cast<int64_t>(ticks / frequency * units_per_second + ticks % frequency * units_per_second / frequency);
}

}  // namespace

uint64_t TscFrequency() {
  static constinit uint64_t frequency = 0;
  if (frequency == 0) frequency = MeasureFrequency();
  return frequency;
}

int64_t TicksToMilliseconds(uint64_t ticks) { return TicksTo(ticks, kMillisecondsPerSecond); }

int64_t NowMilliseconds() { return TicksToMilliseconds(ReadTicks()); }
int64_t NowMicroseconds() { return TicksTo(ReadTicks(), kMicrosecondsPerSecond); }

}  // namespace gui
