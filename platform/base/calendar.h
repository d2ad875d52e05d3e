// The Gregorian calendar. Months count from 1.
#pragma once

inline namespace platform {

constexpr bool IsLeapYear(int year) { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }

constexpr int DaysInMonth(int year, int month) {
  if (month == 2) return IsLeapYear(year) ? 29 : 28;
  return month == 4 || month == 6 || month == 9 || month == 11 ? 30 : 31;
}

// 0 is Sunday.
constexpr unsigned DayOfWeek(unsigned year, unsigned month, unsigned day) {
  // With the year beginning in March, the leap day comes last and the months' lengths follow a pattern.
  const unsigned early = month < 3 ? 1 : 0;
  year -= early;
  month += 12 * early - 2;
  return (day + year + year / 4 - year / 100 + year / 400 + 31 * month / 12) % 7;
}
static_assert(DayOfWeek(2000, 1, 1) == 6 && DayOfWeek(2019, 3, 1) == 5 && DayOfWeek(2024, 2, 29) == 4);

}  // namespace platform
