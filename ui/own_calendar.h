// The user's own calendar, as "Einstellungen …" sets it: work week, own days
// off, half days and a place within a region. The texts are kept as written,
// in the command line's syntax, and read by the command line's parsers.
#pragma once

#include <QString>
#include <array>
#include <optional>
#include <string_view>

#include "formats.h"
#include "input.h"

namespace datumwerk {

// The order the work week's boxes show the days in.
inline constexpr std::array<Weekday, 7> kWeekOrder = {Weekday::monday,   Weekday::tuesday, Weekday::wednesday,
                                                      Weekday::thursday, Weekday::friday,  Weekday::saturday,
                                                      Weekday::sunday};

// The library's UTF-8 as Qt's text.
inline QString Text(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

struct OwnCalendar {
  WorkWeek week;
  QString daysOffText;   // as --frei takes it; empty for none
  QString halfDaysText;  // as --halb takes it; empty for none
  DaysOff daysOff;       // read from daysOffText
  DaysOff halfDays;      // read from halfDaysText
  std::optional<Place> place;
  friend bool operator==(const OwnCalendar&, const OwnCalendar&) = default;
};

// The field a fault lies in.
enum class OwnCalendarField { workWeek, daysOff, halfDays };

// Reads the texts; the error names the field as the window labels it, and
// faulty, where given, receives it. An empty work week is refused.
Parsed<OwnCalendar> ReadOwnCalendar(WorkWeek week, const QString& daysOffText, const QString& halfDaysText,
                                    std::optional<Place> place, OwnCalendarField* faulty = nullptr);

// The calendar value the reports take, with the window's rule set.
CalendarSettings SettingsOf(const OwnCalendar& calendar, RuleSet rules);

// What the outputs name: what differs from the defaults.
Mentions MentionsOf(const OwnCalendar& calendar);

}  // namespace datumwerk
