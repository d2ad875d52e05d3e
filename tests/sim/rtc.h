// The simulated real-time clock. It starts at noon on 15 March 2024 and runs with the simulated time.
#pragma once

#include "platform/uefi/runtime_services.h"
#include "tests/sim/clock.h"

namespace sim {

class Rtc {
 public:
  uefi::Time Now() const;
  void Set(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

  Status status = Status::kSuccess;  // An error here is the answer to every service.
  bool wake_enabled = false;
  uefi::Time wake_time = {2024, 3, 15, 0, 0, 0, 0, 0, 0, 0, 0};

  // The runtime services.
  Status GetTime(uefi::Time* time, uefi::TimeCapabilities* capabilities);
  Status SetTime(const uefi::Time* time);
  Status GetWakeupTime(bool* enabled, bool* pending, uefi::Time* time);
  Status SetWakeupTime(bool enable, const uefi::Time* time);

 private:
  std::chrono::sys_time<Duration> at_power_on_ =
      std::chrono::sys_days(std::chrono::year(2024) / 3 / 15) + std::chrono::hours(12);
};

}  // namespace sim
