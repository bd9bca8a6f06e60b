#include "calendar.h"

namespace datumwerk {

namespace {

int DaysAfter(Weekday weekday, Weekday from) {
  return (static_cast<int>(weekday) - static_cast<int>(from) + 7) % 7;
}

// The first day on or after `day` that falls on `weekday`.
DayNumber OnOrAfter(DayNumber day, Weekday weekday) { return day + DaysAfter(weekday, WeekdayOf(day)); }

}  // namespace

// Anonymous Gregorian algorithm (Meeus/Jones/Butcher).
DayNumber EasterSunday(int y) {
  const int a = y % 19;
  const int b = y / 100, c = y % 100;
  const int d = b / 4, e = b % 4;
  const int f = (b + 8) / 25;
  const int g = (b - f + 1) / 3;
  const int h = (19 * a + b - d - g + 15) % 30;
  const int i = c / 4, k = c % 4;
  const int l = (32 + 2 * e + 2 * i - h - k) % 7;
  const int m = (a + 11 * h + 22 * l) / 451;
  const int n = h + l - 7 * m + 114;
  return DayNumberOf(y, n / 31, n % 31 + 1);
}

// The Wednesday eleven days before the first Sunday of Advent.
DayNumber RepentanceDay(int y) {
  const DayNumber christmasEve = DayNumberOf(y, 12, 24);
  const DayNumber fourthAdvent = christmasEve - DaysAfter(WeekdayOf(christmasEve), Weekday::sunday);
  const DayNumber firstAdvent = fourthAdvent - 21;
  return firstAdvent - 11;
}

DayNumber NaefelsDay(int y) { return OnOrAfter(DayNumberOf(y, 4, 1), Weekday::thursday); }

DayNumber GenevaFast(int y) { return OnOrAfter(DayNumberOf(y, 9, 1), Weekday::sunday) + 4; }

DayNumber FederalFastSunday(int y) { return OnOrAfter(DayNumberOf(y, 9, 1), Weekday::sunday) + 14; }

}  // namespace datumwerk
