/*
 * Turns what the user typed into an OwnCalendar and derives from it what the reports take.
 * ReadOwnCalendar checks the week, the days off and the half days in that order and stops at the
 * first fault. SettingsOf and MentionsOf then work on a calendar already read.
 */
#include "own_calendar.h"

#include <string>
#include <utility>

namespace datumwerk {

namespace {

Parsed<DaysOff> ReadDays(const QString& text, std::string_view field) {
  // Blank text means no days and never reaches the parser.
  if (text.trimmed().isEmpty()) return {DaysOff(), {}};
  return ParseDaysOff(text.toStdString(), field);
}

}  // namespace

Parsed<OwnCalendar> ReadOwnCalendar(WorkWeek week, const QString& daysOffText, const QString& halfDaysText,
                                    std::optional<Place> place, OwnCalendarField* faulty) {
  const auto fault = [faulty](OwnCalendarField field, std::string error) {
    if (faulty) *faulty = field;
    return Parsed<OwnCalendar>{std::nullopt, std::move(error)};
  };
  if (week.empty()) return fault(OwnCalendarField::workWeek, WorkWeekError().what());
  Parsed<DaysOff> daysOff = ReadDays(daysOffText, "Eigene freie Tage");
  if (!daysOff.value) return fault(OwnCalendarField::daysOff, std::move(daysOff.error));
  Parsed<DaysOff> halfDays = ReadDays(halfDaysText, "Halbe Tage");
  if (!halfDays.value) return fault(OwnCalendarField::halfDays, std::move(halfDays.error));
  // The texts are kept trimmed, so a blank one is stored as empty, which RememberCalendar takes as
  // the default.
  return {OwnCalendar{week, daysOffText.trimmed(), halfDaysText.trimmed(), std::move(*daysOff.value),
                      std::move(*halfDays.value), place},
          {}};
}

// The place is not part of the settings; callers take it from the calendar.
CalendarSettings SettingsOf(const OwnCalendar& calendar, RuleSet rules) {
  return {.rules = rules, .week = calendar.week, .daysOff = calendar.daysOff, .halfDays = calendar.halfDays};
}

Mentions MentionsOf(const OwnCalendar& calendar) {
  return {.workWeek = calendar.week != kMondayToFriday,
          .daysOff = !calendar.daysOff.empty(),
          .halfDays = !calendar.halfDays.empty()};
}

}  // namespace datumwerk
