#include "tests/sim/clock.h"

#include <algorithm>

#include "tests/sim/support.h"

namespace sim {

void Clock::Advance(Duration duration) {
  const Duration end = now_ + duration;
  // In slices, so that the polling which timers do meanwhile never adds up to a hang.
  do {
    NoteProgress();
    RunUntil(std::min(end, now_ + std::chrono::seconds(1)));
  } while (now_ < end);
}

void Clock::Spend(Duration duration) {
  waited_ += duration;
  if (waited_ > patience) Fail("the product is waiting for something that the test never supplies");
  RunUntil(now_ + duration);
}

Clock::Alarm Clock::After(Duration delay, std::function<void()> action) {
  alarms_.emplace(std::pair(now_ + delay, ++last_alarm_), std::move(action));
  return last_alarm_;
}

void Clock::Cancel(Alarm alarm) {
  std::erase_if(alarms_, [&](const auto& entry) { return entry.first.second == alarm; });
}

// An action may itself wait, so the time can be past `end` afterwards.
void Clock::RunUntil(Duration end) {
  while (!alarms_.empty() && alarms_.begin()->first.first <= end) {
    const auto alarm = alarms_.extract(alarms_.begin());
    now_ = std::max(now_, alarm.key().first);
    alarm.mapped()();
  }
  now_ = std::max(now_, end);
}

}  // namespace sim
