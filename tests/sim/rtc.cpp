/*
 * Derives the date from the simulated clock: `at_power_on_` is the date at which that clock read
 * zero, so Now adds the clock and Set subtracts it. The services check their arguments first, then
 * answer with `status` if it is an error, and only then read or change anything.
 */
#include "tests/sim/rtc.h"

#include "tests/sim/firmware.h"

namespace sim {
namespace {

namespace chrono = std::chrono;

constexpr int16_t kUnspecifiedTimeZone = 0x07FF;

// The years that the emulator's firmware accepts.
constexpr int kFirstYear = 1998;
constexpr int kLastYear = 2097;

// A null time is invalid. The calendar check knows leap years: 29 February passes for 2024 but not
// for 2023.
bool IsValid(const uefi::Time* time) {
  return time && time->year >= kFirstYear && time->year <= kLastYear &&
         (chrono::year(time->year) / time->month / time->day).ok() && time->hour < 24 && time->minute < 60 &&
         time->second < 60;
}

}  // namespace

uefi::Time Rtc::Now() const {
  // Rounded down to whole seconds, so 12:00:01.9 reads as 12:00:01.
  const auto now = chrono::floor<chrono::seconds>(at_power_on_ + Machine().clock.Now());
  const auto midnight = chrono::floor<chrono::days>(now);
  const chrono::year_month_day date(midnight);
  const chrono::hh_mm_ss time_of_day(now - midnight);
  uefi::Time time{};
  time.year = static_cast<uint16_t>(static_cast<int>(date.year()));
  time.month = static_cast<uint8_t>(static_cast<unsigned>(date.month()));
  time.day = static_cast<uint8_t>(static_cast<unsigned>(date.day()));
  time.hour = static_cast<uint8_t>(time_of_day.hours().count());
  time.minute = static_cast<uint8_t>(time_of_day.minutes().count());
  time.second = static_cast<uint8_t>(time_of_day.seconds().count());
  time.time_zone = kUnspecifiedTimeZone;
  return time;
}

void Rtc::Set(int year, int month, int day, int hour, int minute, int second) {
  const chrono::sys_days midnight(chrono::year(year) / month / day);
  // If the clock stands at 10 s and the time is set to 08:00:00, this stores 07:59:50; five
  // seconds later Now gives 08:00:05.
  at_power_on_ =
      midnight + chrono::hours(hour) + chrono::minutes(minute) + chrono::seconds(second) - Machine().clock.Now();
}

Status Rtc::GetTime(uefi::Time* time, uefi::TimeCapabilities* capabilities) {
  constexpr uint32_t kFiftyPartsPerMillion = 50'000'000;
  if (!time) return Status::kInvalidParameter;
  TRY(status);
  *time = Now();
  // One tick per second; the accuracy is counted in millionths of a part per million.
  if (capabilities) *capabilities = {1, kFiftyPartsPerMillion, false};
  return Status::kSuccess;
}

Status Rtc::SetTime(const uefi::Time* time) {
  if (!IsValid(time)) return Status::kInvalidParameter;
  TRY(status);
  Set(time->year, time->month, time->day, time->hour, time->minute, time->second);
  return Status::kSuccess;
}

// The time is given even when the alarm is off, and an alarm is never pending.
Status Rtc::GetWakeupTime(bool* enabled, bool* pending, uefi::Time* time) {
  if (!enabled || !pending || !time) return Status::kInvalidParameter;
  TRY(status);
  *enabled = wake_enabled;
  *pending = false;
  *time = wake_time;
  return Status::kSuccess;
}

Status Rtc::SetWakeupTime(bool enable, const uefi::Time* time) {
  if (enable && !IsValid(time)) return Status::kInvalidParameter;
  TRY(status);
  wake_enabled = enable;
  // Switching off keeps the old time, and `time` may then be null.
  if (enable) wake_time = *time;
  return Status::kSuccess;
}

}  // namespace sim
