#include <array>
#include <cmath>
#include <cstdio>

#include "calendar.h"

namespace datumwerk {

namespace {

// Days from 01.01.0001 (count 1) to day number 0.
constexpr std::int64_t kDayZeroCount = 693594;
// Day number of 01.01.1970, the epoch of the civil-from-days algorithm.
constexpr std::int64_t kUnixEpoch = 25569;

constexpr std::array<int, 12> kDaysBeforeMonth = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};

}  // namespace

bool IsLeapYear(int year) { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }

int DaysInMonth(int year, int month) {
  static constexpr std::array<int, 12> kDays = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

bool IsValidDate(int year, int month, int day) {
  return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
         day <= DaysInMonth(year, month);
}

DayNumber DayNumberOf(int year, int month, int day) {
  if (!IsValidDate(year, month, day)) throw DateEncodeError();
  const int dayOfYear = day + kDaysBeforeMonth[month - 1] + (month > 2 && IsLeapYear(year) ? 1 : 0);
  const int p = year - 1;
  return 365 * p + p / 4 - p / 100 + p / 400 + dayOfYear - static_cast<int>(kDayZeroCount);
}

// Howard Hinnant's civil_from_days, shifted to day 0 = 30.12.1899.
CalendarDate DecodeDayNumber(DayNumber n) {
  const std::int64_t z = static_cast<std::int64_t>(n) - kUnixEpoch + 719468;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const std::int64_t doe = z - era * 146097;
  const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const std::int64_t mp = (5 * doy + 2) / 153;
  const int day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  const int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  const int year = static_cast<int>(yoe + era * 400 + (month <= 2 ? 1 : 0));
  return {year, month, day};
}

int WeekdayOf(DayNumber n) {
  // Floor modulo keeps the result in 1..7 even outside the calendar.
  const std::int64_t r = (static_cast<std::int64_t>(n) + kDayZeroCount) % 7;
  return static_cast<int>(r < 0 ? r + 7 : r) + 1;
}

std::string DateText(DayNumber n) {
  const CalendarDate d = DecodeDayNumber(n);
  char text[16];
  std::snprintf(text, sizeof text, "%02d.%02d.%04d", d.day, d.month, d.year);
  return text;
}

std::string NumberText(std::int32_t n) { return std::to_string(n); }

DayNumber PickerDayNumber(double pickerValue) {
  if (!(pickerValue >= kFirstDay - 0.5 && pickerValue <= kLastDay + 0.5)) throw DateEncodeError();
  const double whole = std::floor(pickerValue);
  const double fraction = pickerValue - whole;
  double rounded = fraction < 0.5 ? whole : whole + 1;
  if (fraction == 0.5 && std::fmod(whole, 2.0) == 0) rounded = whole;
  if (rounded < kFirstDay || rounded > kLastDay) throw DateEncodeError();
  return static_cast<DayNumber>(rounded);
}

}  // namespace datumwerk
