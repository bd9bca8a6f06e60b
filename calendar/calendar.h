// Datumwerk calendar core: day numbers, movable feasts, the holiday and
// region catalogues, observance and the holiday occurrences of a span.
// Standard library only; every function is pure.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "version.h"

namespace datumwerk {

// Days since 30.12.1899 (day 0), proleptic Gregorian, years 1 to 9999.
using DayNumber = std::int32_t;

inline constexpr DayNumber kFirstDay = 1 - 693594;  // 01.01.0001
inline constexpr DayNumber kLastDay = 2958465;      // 31.12.9999
inline constexpr int kFirstYear = 1;
inline constexpr int kLastYear = 9999;

// The one error the core raises for dates: a date that does not exist in the calendar.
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

// Numbered as the calendar has always counted them: Sunday is 1.
enum class Weekday { sunday = 1, monday, tuesday, wednesday, thursday, friday, saturday };

[[nodiscard]] inline constexpr bool IsMondayToFriday(Weekday weekday) noexcept {
  return weekday != Weekday::saturday && weekday != Weekday::sunday;
}

[[nodiscard]] bool IsLeapYear(int year) noexcept;
[[nodiscard]] int DaysInMonth(int year, int month) noexcept;
[[nodiscard]] bool IsValidDate(int year, int month, int day) noexcept;

// Throws DateEncodeError unless 1 <= year <= 9999 and the date exists.
[[nodiscard]] DayNumber DayNumberOf(int year, int month, int day);
// Precondition: kFirstDay <= n <= kLastDay.
[[nodiscard]] CalendarDate DecodeDayNumber(DayNumber n) noexcept;
[[nodiscard]] Weekday WeekdayOf(DayNumber n) noexcept;
// 01.01. and 31.12. of a year from 1 to 10000 (10000: the days after
// 31.12.9999), counted rather than looked up: searches ask for them often.
[[nodiscard]] inline constexpr DayNumber FirstDayOfYear(int year) noexcept {
  const int before = year - 1;
  return kFirstDay + 365 * before + before / 4 - before / 100 + before / 400;
}
[[nodiscard]] inline constexpr DayNumber LastDayOfYear(int year) noexcept {
  return FirstDayOfYear(year + 1) - 1;
}
// The year of a day from 01.01.0001 to the day after 31.12.9999.
[[nodiscard]] int YearOf(DayNumber n) noexcept;
// Always dd.mm.yyyy, whatever the locale.
[[nodiscard]] std::string DateText(DayNumber n);
[[nodiscard]] std::string NumberText(std::int32_t n);

// --- Movable feasts -------------------------------------------------------

[[nodiscard]] DayNumber EasterSunday(int year);
[[nodiscard]] DayNumber RepentanceDay(int year);      // Buß- und Bettag
[[nodiscard]] DayNumber NaefelsDay(int year);         // first Thursday in April
[[nodiscard]] DayNumber GenevaFast(int year);         // Thursday after the first Sunday in September
[[nodiscard]] DayNumber FederalFastSunday(int year);  // third Sunday in September

// --- Holiday kinds ------------------------------------------------------

// The catalogue numbers: 1-32 form the classic catalogue; the rest came with
// the statutory rule set, and the classic set keeps the German ones from 2017
// and Vaud's Lundi du Jeûne (Näfelserfahrt and Näfelser Fahrt share a date).
enum class Kind {
  newYear = 1,
  easterSunday,
  goodFriday,
  easterMonday,
  ascension,
  whitSunday,
  whitMonday,
  mayDay,
  christmasDay,
  boxingDay,
  germanUnityDay,
  epiphany,
  corpusChristi,
  assumption,
  reformationDay,
  allSaints,
  repentanceDay,
  austrianNationalDay,
  immaculateConception,
  nativityOfMary,
  swissNationalDay,
  berchtoldsDay,
  saintJoseph,
  brotherKlaus,
  saintMaurice,
  neuchatelRepublicDay,
  genevaRestorationDay,
  juraPlebiscite,
  naefelsPilgrimage,
  federalFastSunday,
  genevaFast,
  saintsPeterAndPaul,
  federalFastMonday,
  womensDay,
  childrensDay,
  liberationDay,
  uprisingDay1953,
  naefelsPilgrimageOutsideHolyWeek,
  augsburgPeaceFestival,  // kept by a place only
};

inline constexpr int kClassicKindCount = 32;
inline constexpr int kKindCount = 39;

// Bit k is set for the kind numbered k.
using KindSet = std::uint64_t;

[[nodiscard]] inline constexpr KindSet KindBit(Kind kind) noexcept {
  return KindSet{1} << static_cast<int>(kind);
}

// "dd.mm.Name", or "xx.xx.Name" for a movable kind.
[[nodiscard]] std::string_view HolidayTemplate(Kind kind);
[[nodiscard]] std::string_view HolidayName(Kind kind);
[[nodiscard]] bool IsMovable(Kind kind);
[[nodiscard]] DayNumber KindDate(Kind kind, int year);
// Every kind's date in one year, by kind number (0 unused), with Easter and
// the other movable feasts worked out once for all of them.
[[nodiscard]] std::array<DayNumber, kKindCount + 1> KindDates(int year);

// --- Days of the year --------------------------------------------------------

// A day and month without a year, such as 24.12.; ordered through the year.
struct MonthDay {
  int month;
  int day;
  friend constexpr auto operator<=>(const MonthDay&, const MonthDay&) = default;
};

// True for the days some year has, 29.02. included.
[[nodiscard]] bool IsValidMonthDay(MonthDay day) noexcept;
[[nodiscard]] MonthDay MonthDayOf(DayNumber n) noexcept;
// The first day of the year on or after the month-day, and the last on or
// before it: 29.02. gives 01.03. and 28.02. in a common year.
[[nodiscard]] DayNumber DayOnOrAfter(int year, MonthDay day);
[[nodiscard]] DayNumber DayOnOrBefore(int year, MonthDay day);

// The earliest and the latest month-day a kind falls on in any year; no
// kind's span reaches over the year's end.
struct MonthDaySpan {
  MonthDay first;
  MonthDay last;
};
[[nodiscard]] MonthDaySpan KindDateSpan(Kind kind);

// --- Named days ---------------------------------------------------------------

// A day people name rather than date, dated anew in each year: a holiday of
// the catalogue, or a customary day such as Rosenmontag or Heiligabend that
// is no holiday anywhere.
class NamedDay {
 public:
  [[nodiscard]] std::string_view Name() const;   // the catalogue's spelling; NamedDayCalled reads it back
  [[nodiscard]] DayNumber Date(int year) const;  // the first, for a run of days
  [[nodiscard]] int Days() const;                // 1, or the run's length (Basler Fasnacht: 3)
  [[nodiscard]] MonthDaySpan DateSpan() const;   // of all its days
  friend auto operator<=>(NamedDay, NamedDay) = default;

 private:
  friend std::optional<NamedDay> NamedDayCalled(std::string_view text);
  friend std::vector<NamedDay> AllNamedDays();
  explicit NamedDay(std::size_t row) : row_(row) {}
  std::size_t row_;
};

// The day a name stands for, ignoring case, spaces, dots and hyphens, with
// umlauts written as such or as ae, oe, ue, ss (Gruendonnerstag); several
// names may stand for one day (Stephanstag, 2. Weihnachtstag).
[[nodiscard]] std::optional<NamedDay> NamedDayCalled(std::string_view text);
// The names close to text, at most three, best first, for a message.
[[nodiscard]] std::vector<std::string_view> NamedDaysLike(std::string_view text);
// The days a name stands for that means several (Fasnacht), or none.
[[nodiscard]] std::vector<std::string_view> NamedDayMeanings(std::string_view text);
[[nodiscard]] std::vector<NamedDay> AllNamedDays();

// --- Regions and rule sets ------------------------------------------------

inline constexpr int kRegionCount = 43;

// A region number outside 1 to 43.
class RegionError : public std::out_of_range {
 public:
  explicit RegionError(int number)
      : std::out_of_range("Die Region " + std::to_string(number) +
                          " gibt es nicht: die Nummern gehen von 1 bis " + std::to_string(kRegionCount)) {}
};

// One of the 43 regions; no other value can be made.
class Region {
 public:
  constexpr explicit Region(int number) : number_(number) {
    if (number < 1 || number > kRegionCount) throw RegionError(number);
  }
  [[nodiscard]] constexpr int number() const noexcept { return number_; }
  // 0 to 42, for tables kept in region order.
  [[nodiscard]] constexpr std::size_t index() const noexcept { return static_cast<std::size_t>(number_ - 1); }
  friend constexpr auto operator<=>(Region, Region) = default;

 private:
  int number_;
};

inline constexpr std::array<Region, kRegionCount> kAllRegions =
    []<std::size_t... i>(std::index_sequence<i...>) {
  return std::array<Region, kRegionCount>{Region(static_cast<int>(i) + 1)...};
}
(std::make_index_sequence<kRegionCount>{});

[[nodiscard]] std::string_view RegionName(Region region) noexcept;

// --- Places -------------------------------------------------------------------

inline constexpr int kPlaceCount = 8;

// Part of a region whose law adds or drops holidays there: a city, or the
// municipalities that keep a day the region as a whole does not. Numbered
// 1 to 8 in catalogue order; no other value can be made.
class Place {
 public:
  constexpr explicit Place(int number) : number_(number) {
    if (number < 1 || number > kPlaceCount) throw std::out_of_range("Place " + std::to_string(number));
  }
  [[nodiscard]] constexpr int number() const noexcept { return number_; }
  [[nodiscard]] constexpr std::size_t index() const noexcept { return static_cast<std::size_t>(number_ - 1); }
  // The region whose rules the place keeps, apart from its own.
  [[nodiscard]] constexpr Region parent() const { return Region(kParents[index()]); }
  friend constexpr auto operator<=>(Place, Place) = default;

 private:
  static constexpr std::array<int, kPlaceCount> kParents = {2, 2, 16, 13, 35, 27, 28, 40};
  int number_;
};

inline constexpr std::array<Place, kPlaceCount> kAllPlaces = []<std::size_t... i>(std::index_sequence<i...>) {
  return std::array<Place, kPlaceCount>{Place(static_cast<int>(i) + 1)...};
}
(std::make_index_sequence<kPlaceCount>{});

inline constexpr int kAreaCount = kRegionCount + kPlaceCount;

[[nodiscard]] std::string_view PlaceName(Place place) noexcept;

// What a listing, a count or a deadline is for: a region, or a place within
// one. Made from either without a cast, so every region is an area.
class Area {
 public:
  constexpr Area(Region region) : region_(region) {}                       // NOLINT
  constexpr Area(Place place) : region_(place.parent()), place_(place) {}  // NOLINT
  // A place's parent region.
  [[nodiscard]] constexpr Region region() const noexcept { return region_; }
  [[nodiscard]] constexpr std::optional<Place> place() const noexcept { return place_; }
  // 0 to kAreaCount - 1, the regions in catalogue order, then the places.
  [[nodiscard]] constexpr std::size_t index() const noexcept {
    return place_ ? kRegionCount + place_->index() : region_.index();
  }
  friend constexpr bool operator==(Area, Area) = default;

 private:
  Region region_;
  std::optional<Place> place_;
};

// The area of an index as Area::index() gives it (0 to kAreaCount - 1).
[[nodiscard]] constexpr Area AreaOfIndex(std::size_t index) {
  return index < kRegionCount ? Area(kAllRegions.at(index)) : Area(kAllPlaces.at(index - kRegionCount));
}

[[nodiscard]] std::string_view AreaName(Area area) noexcept;

// ISO 3166-2 for a region ("DE-BY", "AT", "CH-ZH"; "CH-BS" for the two Basel
// half-cantons, which form one region), for a place its region's code and a
// suffix ("DE-BY-A").
[[nodiscard]] std::string_view AreaCode(Area area) noexcept;

// --- Names and codes ------------------------------------------------------------

// How people name an area besides its catalogue name.
enum class NameUse { code, german, french, italian, romansh, english, shortForm };

struct AreaNaming {
  Area area;
  NameUse use;
  std::string_view text;
};

// The codes and names of every area besides its catalogue name, AreaCode
// first; each area's rows together, the regions in catalogue order, then the
// places.
[[nodiscard]] std::span<const AreaNaming> AreaNamings() noexcept;

// A country whose parts are the areas: naming it alone names no area.
struct CountryNaming {
  std::string_view text;   // a code or name of the country
  std::string_view parts;  // what to name instead: "ein Bundesland"
  Area example;
};

[[nodiscard]] std::span<const CountryNaming> CountryNamings() noexcept;

enum class RuleSet { classic, statutory };

inline constexpr std::array<RuleSet, 2> kAllRuleSets = {RuleSet::classic, RuleSet::statutory};

// "klassisch", "gesetzlich": the names users type and outputs show.
[[nodiscard]] constexpr std::string_view RuleSetName(RuleSet rules) {
  switch (rules) {
    case RuleSet::classic:
      return "klassisch";
    case RuleSet::statutory:
      return "gesetzlich";
  }
  throw std::invalid_argument("unknown rule set");
}

[[nodiscard]] constexpr std::optional<RuleSet> RuleSetNamed(std::string_view name) {
  for (const RuleSet rules : kAllRuleSets)
    if (RuleSetName(rules) == name) return rules;
  return std::nullopt;
}

// --- Observance -------------------------------------------------------------

// The kinds the region or place keeps in that year.
[[nodiscard]] KindSet ObservedKinds(Region region, int year, RuleSet rules = RuleSet::classic);
[[nodiscard]] KindSet ObservedKinds(Area area, int year, RuleSet rules = RuleSet::classic);
[[nodiscard]] bool Observes(Area area, Kind kind, int year, RuleSet rules = RuleSet::classic);
// The kinds the area keeps in any year.
[[nodiscard]] KindSet KindsEverObserved(Area area, RuleSet rules = RuleSet::classic);

struct HolidayOccurrence {
  Kind kind;
  int year;
  DayNumber day;
  friend bool operator==(const HolidayOccurrence&, const HolidayOccurrence&) = default;
};

// Years ascending, kinds ascending; both ends inclusive; empty when the end
// year lies before the start year. Weekend days and coinciding kinds stay.
//
//   const DayNumber start = DayNumberOf(2025, 1, 1), end = DayNumberOf(2025, 12, 31);
//   for (const HolidayOccurrence& holiday : HolidayOccurrences(Region(2), start, end, RuleSet::statutory))
//     std::cout << DateText(holiday.day) << ' ' << HolidayName(holiday.kind) << '\n';
//   // 01.01.2025 Neujahrstag, 20.04.2025 Ostersonntag, ...: Bayern's, kinds in catalogue order
[[nodiscard]] std::vector<HolidayOccurrence> HolidayOccurrences(Area area, DayNumber start, DayNumber end,
                                                                RuleSet rules = RuleSet::classic);

}  // namespace datumwerk
