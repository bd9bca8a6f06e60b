/*
 * Holds the holiday catalogue as one constant table and derives each kind's name, date and
 * possible date span from it. A row names a rule that yields a base date for a year, plus an
 * offset in days; fixed rows take day and month from their own text. KindDate works out one kind,
 * KindDates all kinds of a year from shared base dates, and both must give the same results.
 * Compile-time checks guard the row order and the prefixes that the lookups depend on.
 */
#include <algorithm>
#include <array>
#include <stdexcept>

#include "calendar.h"
#include "internal/shifted_span.h"

namespace datumwerk {

namespace {

enum class DateRule { fixed, easter, repentance, naefels, genevaFast, federalFast };
// Sizes the base-date array in KindDates, so federalFast has to stay the last enumerator: a rule
// added after it would index past the array. A new rule also needs its case in BaseSpan and
// KindDate and its base date in KindDates.
constexpr std::size_t kDateRuleCount = static_cast<std::size_t>(DateRule::federalFast) + 1;

struct HolidayKind {
  Kind kind;
  std::string_view text;  // "dd.mm.Name" or "xx.xx.Name"
  DateRule rule;
  // May be negative: Good Friday is Easter - 2. Fixed rows carry 0, and FixedDate does not read
  // it.
  int offset;  // days added to the rule's date
};

// A fixed kind's date is read from its template prefix, so the two cannot disagree.
constexpr std::array<HolidayKind, kKindCount> kKinds = {{
    {Kind::newYear, "01.01.Neujahrstag", DateRule::fixed, 0},
    {Kind::easterSunday, "xx.xx.Ostersonntag", DateRule::easter, 0},
    {Kind::goodFriday, "xx.xx.Karfreitag", DateRule::easter, -2},
    {Kind::easterMonday, "xx.xx.Ostermontag", DateRule::easter, 1},
    {Kind::ascension, "xx.xx.Himmelfahrt", DateRule::easter, 39},
    {Kind::whitSunday, "xx.xx.Pfingstsonntag", DateRule::easter, 49},
    {Kind::whitMonday, "xx.xx.Pfingstmontag", DateRule::easter, 50},
    {Kind::mayDay, "01.05.1.Mai", DateRule::fixed, 0},
    {Kind::christmasDay, "25.12.Weihnachtstag", DateRule::fixed, 0},
    {Kind::boxingDay, "26.12.2.Weihnachstag", DateRule::fixed, 0},
    {Kind::germanUnityDay, "03.10.Tag der deutschen Einheit", DateRule::fixed, 0},
    {Kind::epiphany, "06.01.Heilige 3 Könige", DateRule::fixed, 0},
    {Kind::corpusChristi, "xx.xx.Fronleichnam", DateRule::easter, 60},
    {Kind::assumption, "15.08.Maria Himmelfahrt", DateRule::fixed, 0},
    {Kind::reformationDay, "31.10.Reformationstag", DateRule::fixed, 0},
    {Kind::allSaints, "01.11.Aller Heiligen", DateRule::fixed, 0},
    {Kind::repentanceDay, "xx.xx.Buß- und Bettag", DateRule::repentance, 0},
    {Kind::austrianNationalDay, "26.10.Nationalfeiertag Österreich", DateRule::fixed, 0},
    {Kind::immaculateConception, "08.12.Maria Empfängnis", DateRule::fixed, 0},
    {Kind::nativityOfMary, "08.09.Maria Geburt", DateRule::fixed, 0},
    {Kind::swissNationalDay, "01.08.Nationalfeiertag Schweiz", DateRule::fixed, 0},
    {Kind::berchtoldsDay, "02.01.Berchtholdstag", DateRule::fixed, 0},
    {Kind::saintJoseph, "19.03.Josephstag", DateRule::fixed, 0},
    {Kind::brotherKlaus, "25.09.Bruderklausenfest", DateRule::fixed, 0},
    {Kind::saintMaurice, "22.09.Mauritiustag", DateRule::fixed, 0},
    {Kind::neuchatelRepublicDay, "01.03.Instauration de la République", DateRule::fixed, 0},
    {Kind::genevaRestorationDay, "31.12.Restauration de la République", DateRule::fixed, 0},
    {Kind::juraPlebiscite, "23.06.Plébiscite jurassien", DateRule::fixed, 0},
    {Kind::naefelsPilgrimage, "xx.xx.Näfelserfahrt", DateRule::naefels, 0},
    {Kind::federalFastSunday, "xx.xx.Schweizer Buß- und Bettag", DateRule::federalFast, 0},
    {Kind::genevaFast, "xx.xx.Genfer Buß- und Bettag", DateRule::genevaFast, 0},
    {Kind::saintsPeterAndPaul, "29.06.San Pietro", DateRule::fixed, 0},
    // Kept by the statutory set, and by the classic set where it follows the law.
    {Kind::federalFastMonday, "xx.xx.Lundi du Jeûne fédéral", DateRule::federalFast, 1},
    {Kind::womensDay, "08.03.Internationaler Frauentag", DateRule::fixed, 0},
    {Kind::childrensDay, "20.09.Weltkindertag", DateRule::fixed, 0},
    {Kind::liberationDay, "08.05.Tag der Befreiung", DateRule::fixed, 0},
    {Kind::uprisingDay1953, "17.06.Jahrestag des Volksaufstandes 1953", DateRule::fixed, 0},
    {Kind::naefelsPilgrimageOutsideHolyWeek, "xx.xx.Näfelser Fahrt", DateRule::naefels, 0},
    // A place's own.
    {Kind::augsburgPeaceFestival, "08.08.Augsburger Hohes Friedensfest", DateRule::fixed, 0},
}};

// Does not check for digits, so it is meant for the dd.mm. prefix of fixed rows only: in "25.12."
// position 0 gives 25 and position 3 gives 12.
constexpr int TwoDigits(std::string_view text, std::size_t at) {
  return (text[at] - '0') * 10 + (text[at + 1] - '0');
}

// Entry finds a row by kind number minus one, so a row out of place would silently give a kind
// another's name and date.
constexpr bool RowsAreInCatalogueOrder() {
  for (std::size_t i = 0; i < kKinds.size(); ++i)
    if (static_cast<std::size_t>(kKinds[i].kind) != i + 1) return false;
  return true;
}
static_assert(RowsAreInCatalogueOrder(), "row k of the catalogue describes kind k");

constexpr bool PrefixesAgreeWithRules() {
  for (const HolidayKind& k : kKinds) {
    const bool movablePrefix = k.text.substr(0, 6) == "xx.xx.";
    // Equality is the error case: either an xx.xx. prefix on a fixed row, whose letters would be
    // read as digits, or a real date on a movable row.
    if (movablePrefix == (k.rule == DateRule::fixed)) return false;
  }
  return true;
}
static_assert(PrefixesAgreeWithRules(), "a fixed kind needs a dd.mm. prefix, a movable one xx.xx.");

// A number outside the catalogue throws std::out_of_range; 0 does too, as the subtraction wraps to
// a huge index.
const HolidayKind& Entry(Kind kind) { return kKinds.at(static_cast<std::size_t>(kind) - 1); }

// Glarus's pilgrimage, under either name: the first Thursday of April, a
// week later when that is Maundy Thursday.
DayNumber NaefelsPilgrimage(int year, DayNumber easter) {
  const DayNumber naefels = NaefelsDay(year);
  // Easter - 3 is Maundy Thursday. In 2026 Easter is 05.04., so the first Thursday, 02.04., moves
  // to 09.04.; in 2025 Easter is 20.04. and 03.04. stays.
  return naefels == easter - 3 ? naefels + 7 : naefels;
}

// The base dates a rule can give, before the offset.
MonthDaySpan BaseSpan(DateRule rule, std::string_view text) {
  switch (rule) {
    case DateRule::fixed:
      return {{TwoDigits(text, 3), TwoDigits(text, 0)}, {TwoDigits(text, 3), TwoDigits(text, 0)}};
    case DateRule::easter:
      return {{3, 22}, {4, 25}};
    case DateRule::repentance:
      // 24.12. less 0 to 6 days gives the fourth Advent Sunday, 18.12. to 24.12.; RepentanceDay
      // then goes back 21 + 11 days.
      return {{11, 16}, {11, 22}};
    case DateRule::naefels:
      // The first Thursday is 07.04. at the latest, and the week's delay can carry that to 14.04.
      return {{4, 1}, {4, 14}};
    case DateRule::genevaFast:
      return {{9, 5}, {9, 11}};
    case DateRule::federalFast:
      return {{9, 15}, {9, 21}};
  }
  throw std::logic_error("unknown date rule");
}

}  // namespace

// Tries a leap and a common year and keeps the outer bounds. With 48 days back from 22.03., 2000
// gives 03.02. and 2001 gives 02.02., so the span starts on 02.02. Month-days compare without a
// year, so the shift must not cross the year's end, and 29.02. as a bound would throw in 2001.
MonthDaySpan ShiftedSpan(MonthDaySpan span, int days) {
  // A leap day between the base date and the shifted one moves the month-day.
  MonthDaySpan shifted{{12, 31}, {1, 1}};
  for (const int year : {2000, 2001}) {
    shifted.first =
        std::min(shifted.first, MonthDayOf(DayNumberOf(year, span.first.month, span.first.day) + days));
    shifted.last =
        std::max(shifted.last, MonthDayOf(DayNumberOf(year, span.last.month, span.last.day) + days));
  }
  return shifted;
}

MonthDaySpan KindDateSpan(Kind kind) {
  const HolidayKind& k = Entry(kind);
  // Fronleichnam, 60 days after Easter, spans 21.05. to 24.06.
  return ShiftedSpan(BaseSpan(k.rule, k.text), k.offset);
}

std::string_view HolidayTemplate(Kind kind) { return Entry(kind).text; }

// Both prefix forms are six characters long, so "01.05.1.Mai" leaves "1.Mai".
std::string_view HolidayName(Kind kind) { return Entry(kind).text.substr(6); }

bool IsMovable(Kind kind) { return Entry(kind).rule != DateRule::fixed; }

namespace {

// Counted, as the fixed kinds hold no 29.02.
DayNumber FixedDate(const HolidayKind& k, int year) {
  return DayOnOrAfter(year, {TwoDigits(k.text, 3), TwoDigits(k.text, 0)});
}

}  // namespace

std::array<DayNumber, kKindCount + 1> KindDates(int year) {
  // The slot for the fixed rule stays 0 and is not read, since fixed kinds are dated by FixedDate.
  std::array<DayNumber, kDateRuleCount> base{};  // the rule's date before the offset
  const auto at = [&base](DateRule rule) -> DayNumber& { return base.at(static_cast<std::size_t>(rule)); };
  at(DateRule::easter) = EasterSunday(year);
  at(DateRule::repentance) = RepentanceDay(year);
  // Needs the Easter slot filled first.
  at(DateRule::naefels) = NaefelsPilgrimage(year, at(DateRule::easter));
  at(DateRule::genevaFast) = GenevaFast(year);
  at(DateRule::federalFast) = FederalFastSunday(year);
  // Slot 0 keeps the value 0, which is itself a valid day number and not a marker for "no date".
  std::array<DayNumber, kKindCount + 1> dates{};
  for (const HolidayKind& k : kKinds)
    dates.at(static_cast<std::size_t>(k.kind)) =
        k.rule == DateRule::fixed ? FixedDate(k, year) : at(k.rule) + k.offset;
  return dates;
}

// Ascension in 2025 is 20.04. + 39 days = 29.05. Movable kinds reach DayNumberOf and throw
// DateEncodeError for a year outside 1 to 9999; fixed kinds are only counted, without that check.
DayNumber KindDate(Kind kind, int year) {
  const HolidayKind& k = Entry(kind);
  switch (k.rule) {
    case DateRule::fixed:
      return FixedDate(k, year);
    case DateRule::easter:
      return EasterSunday(year) + k.offset;
    case DateRule::repentance:
      return RepentanceDay(year) + k.offset;
    case DateRule::naefels:
      return NaefelsPilgrimage(year, EasterSunday(year)) + k.offset;
    case DateRule::genevaFast:
      return GenevaFast(year) + k.offset;
    case DateRule::federalFast:
      return FederalFastSunday(year) + k.offset;
  }
  throw std::logic_error("unknown date rule");
}

}  // namespace datumwerk
