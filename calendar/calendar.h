// Datumwerk calendar core: day numbers, movable feasts, the holiday and
// region catalogues, observance and the holiday occurrences of a span.
// Standard library only; every function is pure.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace datumwerk {

// Days since 30.12.1899 (day 0), proleptic Gregorian, years 1 to 9999.
using DayNumber = std::int32_t;

inline constexpr DayNumber kFirstDay = 1 - 693594;  // 01.01.0001
inline constexpr DayNumber kLastDay = 2958465;      // 31.12.9999

// The one error the core raises: a date that does not exist in the calendar.
class DateEncodeError : public std::invalid_argument {
 public:
  DateEncodeError() : std::invalid_argument("Invalid argument to date encode") {}
};

struct CalendarDate {
  int year;
  int month;
  int day;
  friend bool operator==(const CalendarDate&, const CalendarDate&) = default;
};

// --- Day numbers --------------------------------------------------------

bool IsLeapYear(int year);
int DaysInMonth(int year, int month);
bool IsValidDate(int year, int month, int day);

// Throws DateEncodeError unless 1 <= year <= 9999 and the date exists.
DayNumber DayNumberOf(int year, int month, int day);
// Precondition: kFirstDay <= n <= kLastDay.
CalendarDate DecodeDayNumber(DayNumber n);
// 1 = Sunday, 2 = Monday, ..., 7 = Saturday.
int WeekdayOf(DayNumber n);
// Always dd.mm.yyyy, whatever the locale.
std::string DateText(DayNumber n);
std::string NumberText(std::int32_t n);
// A date picker's value (day number plus time of day) rounded to its day,
// half to even. Throws DateEncodeError for values outside the calendar.
DayNumber PickerDayNumber(double pickerValue);

// --- Movable feasts -------------------------------------------------------

DayNumber EasterSunday(int year);
DayNumber RepentanceDay(int year);      // Buß- und Bettag
DayNumber NaefelsDay(int year);         // first Thursday in April
DayNumber GenevaFast(int year);         // Thursday after the first Sunday in September
DayNumber FederalFastSunday(int year);  // third Sunday in September

// --- Holiday kinds ------------------------------------------------------

// Kinds 1-32 form the classic catalogue; 33-38 exist only in the statutory
// rule set.
inline constexpr int kClassicKindCount = 32;
inline constexpr int kKindCount = 38;

std::string_view HolidayTemplate(int kind);
std::string_view HolidayName(int kind);
bool IsMovable(int kind);
DayNumber KindDate(int kind, int year);

// --- Regions and observance ----------------------------------------------

inline constexpr int kRegionCount = 43;

enum class RuleSet { classic, statutory };

std::string_view RegionName(int region);
// Bit k is set when the region observes kind k in that year.
std::uint64_t ObservedKinds(int region, int year, RuleSet rules = RuleSet::classic);
bool Observes(int region, int kind, int year, RuleSet rules = RuleSet::classic);

struct HolidayOccurrence {
  int kind;
  int year;
  DayNumber day;
  friend bool operator==(const HolidayOccurrence&, const HolidayOccurrence&) = default;
};

// Years ascending, kinds ascending; both ends inclusive; empty when the end
// year lies before the start year. Weekend days and coinciding kinds stay.
std::vector<HolidayOccurrence> HolidayOccurrences(int region, DayNumber start, DayNumber end,
                                                  RuleSet rules = RuleSet::classic);

}  // namespace datumwerk
