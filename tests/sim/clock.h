// Simulated time. It passes only when the product waits or a test says so, so every run is the same and none is slow.
#pragma once

#include <chrono>
#include <functional>
#include <map>

namespace sim {

using Duration = std::chrono::nanoseconds;

class Clock {
 public:
  using Alarm = uint64_t;

  Duration Now() const { return now_; }

  // For tests: lets time pass, with every timer firing at its moment.
  void Advance(Duration duration);

  // For the simulator: the same when it is the product that waits, which counts against `patience`.
  void Spend(Duration duration);
  void NoteProgress() { waited_ = {}; }

  // Runs `action` once after `delay`, as a device's interrupt would: whatever the task priority.
  Alarm After(Duration delay, std::function<void()> action);
  void Cancel(Alarm alarm);

  // The test fails once the product has waited this long without a step of the script being played.
  Duration patience = std::chrono::minutes(3);

 private:
  void RunUntil(Duration end);

  Duration now_{};
  Duration waited_{};
  Alarm last_alarm_ = 0;
  std::map<std::pair<Duration, Alarm>, std::function<void()>> alarms_;
};

}  // namespace sim
