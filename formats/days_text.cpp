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
  if (years.first == years.last) return "@" + NumberText(years.first);
  return "@" + (years.first == kFirstYear ? "" : NumberText(years.first)) + ".." +
         (years.last == kLastYear ? "" : NumberText(years.last));
}

}  // namespace

std::string HalvesText(std::int32_t halves, char point) {
  // Rounded towards zero, so that -3 halves is "-1,5".
  std::string text = (halves < 0 && halves / 2 == 0 ? "-" : "") + NumberText(halves / 2);
  if (halves % 2 != 0) text += std::string(1, point) + "5";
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
