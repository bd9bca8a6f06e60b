/*
 * Converts between calendar dates and day numbers as a distance in days from one chrono epoch.
 * Checked conversions pass through IsValidDate and DayNumberOf, while YearOf and the month-day
 * functions count from FirstDayOfYear and build no chrono date. No state is kept, so calls may
 * come in any order.
 */
#include <array>
#include <chrono>
#include <cstdio>

#include "calendar.h"

namespace datumwerk {

namespace {

using std::chrono::days;
using std::chrono::sys_days;
using std::chrono::year;
using std::chrono::year_month_day;

constexpr sys_days kDayZero = year{1899} / 12 / 30;

constexpr year_month_day Ymd(int y, int m, int d) {
  return year{y} / std::chrono::month{static_cast<unsigned>(m)} / std::chrono::day{static_cast<unsigned>(d)};
}

}  // namespace

bool IsLeapYear(int y) noexcept { return year{y}.is_leap(); }

int DaysInMonth(int y, int month) noexcept {
  const std::chrono::year_month_day_last last =
      year{y} / std::chrono::month{static_cast<unsigned>(month)} / std::chrono::last;
  return static_cast<int>(static_cast<unsigned>(last.day()));
}

bool IsValidDate(int y, int month, int day) noexcept {
  // The range tests run first because chrono's month and day types don't keep large values
  // reliably; ok() then rejects dates such as 31.04. or 29.02. in a common year.
  return y >= kFirstYear && y <= kLastYear && month >= 1 && month <= 12 && day >= 1 && day <= 31 &&
         Ymd(y, month, day).ok();
}

DayNumber DayNumberOf(int y, int month, int day) {
  if (!IsValidDate(y, month, day)) throw DateEncodeError();
  return static_cast<DayNumber>((sys_days{Ymd(y, month, day)} - kDayZero).count());
}

CalendarDate DecodeDayNumber(DayNumber n) noexcept {
  const year_month_day date{kDayZero + days{n}};
  return {static_cast<int>(date.year()), static_cast<int>(static_cast<unsigned>(date.month())),
          static_cast<int>(static_cast<unsigned>(date.day()))};
}

Weekday WeekdayOf(DayNumber n) noexcept {
  // c_encoding() counts from Sunday as 0, Weekday from Sunday as 1. Day 0, a Saturday, gives 6 + 1
  // = 7.
  return static_cast<Weekday>(std::chrono::weekday{kDayZero + days{n}}.c_encoding() + 1);
}

std::string DateText(DayNumber n) {
  const CalendarDate d = DecodeDayNumber(n);
  char text[16];
  std::snprintf(text, sizeof text, "%02d.%02d.%04d", d.day, d.month, d.year);
  return text;
}

std::string NumberText(std::int32_t n) { return std::to_string(n); }

// 2000 is a leap year, so 29.02. passes.
bool IsValidMonthDay(MonthDay day) noexcept { return IsValidDate(2000, day.month, day.day); }

MonthDay MonthDayOf(DayNumber n) noexcept {
  const CalendarDate date = DecodeDayNumber(n);
  return {date.month, date.day};
}

// Guessed from the average year, then put right: cheaper than decoding the date.
int YearOf(DayNumber n) noexcept {
  // The guess can be a year off, which the loops mend: 01.01.0002 lies 365 days in, 365 * 400 /
  // 146097 is 0, so the guess is year 1 and the second loop raises it to 2.
  int y = static_cast<int>((std::int64_t{n} - kFirstDay) * 400 / 146097) + 1;
  while (FirstDayOfYear(y) > n) --y;
  while (FirstDayOfYear(y + 1) <= n) ++y;
  return y;
}

namespace {

// Counted, not checked through the calendar: own days are dated once a year
// for every year a span covers. 29.02. of a common year is its 01.03.
DayNumber MonthDayIn(int y, MonthDay day) {
  static constexpr std::array<int, 13> kDaysBefore = {0,   0,   31,  59,  90,  120, 151,
                                                      181, 212, 243, 273, 304, 334};
  // Slot 0 pads the table so that months index it directly. 29.02.2025 gives 31 + 29 - 1 = 59 days
  // after 01.01., which is 01.03. The day itself is not checked.
  return FirstDayOfYear(y) + kDaysBefore.at(static_cast<std::size_t>(day.month)) + day.day - 1 +
         (IsLeapYear(y) && day.month > 2 ? 1 : 0);
}

bool IsMissingLeapDay(int y, MonthDay day) { return day.month == 2 && day.day == 29 && !IsLeapYear(y); }

}  // namespace

DayNumber DayOnOrAfter(int y, MonthDay day) { return MonthDayIn(y, day); }

DayNumber DayOnOrBefore(int y, MonthDay day) {
  return MonthDayIn(y, day) - (IsMissingLeapDay(y, day) ? 1 : 0);
}

}  // namespace datumwerk
