#include "calendar.h"

namespace datumwerk {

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

DayNumber RepentanceDay(int y) {
  const DayNumber christmasEve = DayNumberOf(y, 12, 24);
  const DayNumber fourthAdvent = christmasEve - WeekdayOf(christmasEve) + 1;
  return fourthAdvent - 21 - 11;
}

DayNumber NaefelsDay(int y) {
  const DayNumber april1 = DayNumberOf(y, 4, 1);
  const int a = WeekdayOf(april1);
  const int day = a <= 4 ? 6 - a : a == 5 ? 1 : 13 - a;
  return april1 + day - 1;
}

namespace {

DayNumber FirstSundayOfSeptember(int y) {
  const DayNumber september1 = DayNumberOf(y, 9, 1);
  const int a = WeekdayOf(september1);
  return september1 + (a == 1 ? 0 : 8 - a);
}

}  // namespace

DayNumber GenevaFast(int y) { return FirstSundayOfSeptember(y) + 4; }

DayNumber FederalFastSunday(int y) { return FirstSundayOfSeptember(y) + 14; }

}  // namespace datumwerk
