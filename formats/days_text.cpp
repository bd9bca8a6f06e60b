/*
 * Writes own days off and counts in halves as text. DaysText joins the dated ranges and the
 * entries of RecurringDayText, which ends each with the years from YearsText.
 */
#include <cstdio>

#include "formats.h"

namespace datumwerk {

namespace {

std::string MonthDayText(MonthDay day) {
  char text[8];
  std::snprintf(text, sizeof text, "%02d.%02d.", day.day, day.month);
  return text;
}

std::string YearsText(YearSpan years) {
  if (years == YearSpan{}) return "";
  // Appended, not added up from a literal: GCC 12 at -O3 warns (-Wrestrict) on "@" + std::string.
  std::string text = "@";
  // A single year gives "@2025". Otherwise a bound at the calendar's edge is left out: "@2025..",
  // "@..2030".
  if (years.first == years.last) return text.append(NumberText(years.first));
  if (years.first != kFirstYear) text += NumberText(years.first);
  text += "..";
  if (years.last != kLastYear) text += NumberText(years.last);
  return text;
}

}  // namespace

std::string HalvesText(std::int32_t halves, char point) {
  // Rounded towards zero, so that -3 halves is "-1,5".
  std::string text = halves < 0 && halves / 2 == 0 ? "-" : "";
  // -1 / 2 is 0 and loses its sign, hence the minus set above: "-0,5". For -3, NumberText(-1)
  // brings its own.
  text += NumberText(halves / 2);
  // -3 % 2 is -1 in C++, so the test is for non-zero, not for 1.
  if (halves % 2 != 0) text.append({point, '5'});
  return text;
}

std::string RecurringDayText(const RecurringDay& day) {
  std::string text;
  if (day.named())
    text = day.named()->Name();
  else if (day.IsRun())
    text = MonthDayText(day.first()) + ".." + MonthDayText(day.last());
  else
    text = MonthDayText(day.first());
  return text + YearsText(day.years());
}

std::string DaysText(const DaysOff& days) {
  std::string text;
  const auto add = [&](const std::string& entry) { text += (text.empty() ? "" : ",") + entry; };
  for (const DayRange& range : days.ranges())
    add(range.first == range.last ? DateText(range.first)
                                  : DateText(range.first) + ".." + DateText(range.last));
  for (const RecurringDay& day : days.recurring()) add(RecurringDayText(day));
  return text;
}

}  // namespace datumwerk
