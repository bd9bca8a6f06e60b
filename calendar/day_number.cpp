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

bool IsLeapYear(int y) { return year{y}.is_leap(); }

int DaysInMonth(int y, int month) {
  const std::chrono::year_month_day_last last =
      year{y} / std::chrono::month{static_cast<unsigned>(month)} / std::chrono::last;
  return static_cast<int>(static_cast<unsigned>(last.day()));
}

bool IsValidDate(int y, int month, int day) {
  return y >= kFirstYear && y <= kLastYear && month >= 1 && month <= 12 && day >= 1 && day <= 31 &&
         Ymd(y, month, day).ok();
}

DayNumber DayNumberOf(int y, int month, int day) {
  if (!IsValidDate(y, month, day)) throw DateEncodeError();
  return static_cast<DayNumber>((sys_days{Ymd(y, month, day)} - kDayZero).count());
}

CalendarDate DecodeDayNumber(DayNumber n) {
  const year_month_day date{kDayZero + days{n}};
  return {static_cast<int>(date.year()), static_cast<int>(static_cast<unsigned>(date.month())),
          static_cast<int>(static_cast<unsigned>(date.day()))};
}

Weekday WeekdayOf(DayNumber n) {
  return static_cast<Weekday>(std::chrono::weekday{kDayZero + days{n}}.c_encoding() + 1);
}

std::string DateText(DayNumber n) {
  const CalendarDate d = DecodeDayNumber(n);
  char text[16];
  std::snprintf(text, sizeof text, "%02d.%02d.%04d", d.day, d.month, d.year);
  return text;
}

std::string NumberText(std::int32_t n) { return std::to_string(n); }

}  // namespace datumwerk
