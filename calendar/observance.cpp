/*
 * Works out which holiday kinds a region or one of its places keeps in a year, and lists their
 * dates between two days. A kind set is one word of bits: the region's matching rules are OR-ed
 * together, then the place's rules add and drop bits. The listing asks for that set once per
 * calendar year and looks the dates up by kind number. Regions are found by binary search, so a
 * rule book must stay sorted by region.
 */
#include <algorithm>
#include <bit>

#include "internal/observance_rules.h"

namespace datumwerk {

namespace {

RuleBook RulesOf(RuleSet rules) {
  switch (rules) {
    case RuleSet::classic:
      return ClassicRules();
    case RuleSet::statutory:
      return StatutoryRules();
  }
  // Reached only by an enum value that has no case above.
  throw std::invalid_argument("unknown rule set");
}

// Weekdays are taken within the year asked about. In 2023, January 1 is a Sunday and December 25 a
// Monday, so newYearOnSunday holds while both christmasNot... conditions fail.
bool Holds(Condition condition, int year) {
  const auto weekday = [year](int month, int day) { return WeekdayOf(DayNumberOf(year, month, day)); };
  switch (condition) {
    case Condition::none:
      return true;
    case Condition::christmasNotMondayOrFriday:
      return weekday(12, 25) != Weekday::monday && weekday(12, 25) != Weekday::friday;
    case Condition::newYearOnSunday:
      return weekday(1, 1) == Weekday::sunday;
    case Condition::christmasOnSunday:
      return weekday(12, 25) == Weekday::sunday;
    case Condition::christmasNotMonday:
      return weekday(12, 25) != Weekday::monday;
  }
  throw std::invalid_argument("unknown condition");
}

// Rule books are grouped by region, regions ascending.
struct RegionOrder {
  // equal_range compares in both directions, rule with region and region with rule, so it needs
  // both overloads.
  bool operator()(const ObservanceRule& rule, Region region) const { return rule.region < region.number(); }
  bool operator()(Region region, const ObservanceRule& rule) const { return region.number() < rule.region; }
};

}  // namespace

KindSet ObservedKinds(Region region, int year, RuleSet rules) {
  const RuleBook book = RulesOf(rules);
  // A year before the book's first one is looked up as that first year. The condition below still
  // gets the real year, because its weekdays depend on it.
  const int ruleYear = std::max(year, book.firstRuleYear);
  const auto [first, last] = std::equal_range(book.rules.begin(), book.rules.end(), region, RegionOrder{});
  KindSet kinds = 0;
  for (auto rule = first; rule != last; ++rule)
    if (rule->years.first <= ruleYear && ruleYear <= rule->years.last && Holds(rule->condition, year))
      kinds |= rule->kinds;
  return kinds;
}

KindSet ObservedKinds(Area area, int year, RuleSet rules) {
  KindSet kinds = ObservedKinds(area.region(), year, rules);
  if (!area.place()) return kinds;
  const int ruleYear = std::max(year, RulesOf(rules).firstRuleYear);
  // Dropping is applied last, so it removes a kind even when the region's own rules set it.
  for (const PlaceRule& rule : PlaceRules())
    if (rule.place == area.place()->number() && rule.years.first <= ruleYear && ruleYear <= rule.years.last)
      kinds = (kinds | rule.added) & ~rule.dropped;
  return kinds;
}

bool Observes(Area area, Kind kind, int year, RuleSet rules) {
  return (ObservedKinds(area, year, rules) & KindBit(kind)) != 0;
}

// An upper bound: years, conditions and a place's dropped kinds are ignored, so a single year can
// have fewer kinds but not more.
KindSet KindsEverObserved(Area area, RuleSet rules) {
  const RuleBook book = RulesOf(rules);
  const auto [first, last] =
      std::equal_range(book.rules.begin(), book.rules.end(), area.region(), RegionOrder{});
  KindSet kinds = 0;
  for (auto rule = first; rule != last; ++rule) kinds |= rule->kinds;
  for (const PlaceRule& rule : PlaceRules())
    if (area.place() && rule.place == area.place()->number()) kinds |= rule.added;
  return kinds;
}

std::vector<HolidayOccurrence> HolidayOccurrences(Area area, DayNumber start, DayNumber end, RuleSet rules) {
  std::vector<HolidayOccurrence> occurrences;
  const int firstYear = DecodeDayNumber(start).year;
  const int lastYear = DecodeDayNumber(end).year;
  // Keeps the year count below positive; a negative one would become a huge size in the cast.
  if (firstYear > lastYear) return occurrences;
  // Room for every kind the region ever keeps, in every year: one allocation
  // instead of copies on growth, which cost most of a long span's listing.
  occurrences.reserve(static_cast<std::size_t>(lastYear - firstYear + 1) *
                      static_cast<std::size_t>(std::popcount(KindsEverObserved(area, rules))));
  for (int year = firstYear; year <= lastYear; ++year) {
    const std::array<DayNumber, kKindCount + 1> dates = KindDates(year);
    // Lowest bit first keeps the kinds ascending.
    for (KindSet kinds = ObservedKinds(area, year, rules); kinds != 0; kinds &= kinds - 1) {
      // For kinds 0b1010 this gives kind 1, the loop step clears that bit, and 0b1000 gives kind
      // 3.
      const auto kind = static_cast<Kind>(std::countr_zero(kinds));
      const DayNumber day = dates.at(static_cast<std::size_t>(kind));
      // The first and last year may be covered only in part. The list runs by year and then kind
      // number, so it need not be in date order.
      if (start <= day && day <= end) occurrences.push_back({kind, year, day});
    }
  }
  return occurrences;
}

}  // namespace datumwerk
