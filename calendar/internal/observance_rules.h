// Internal to the calendar library: the form every rule set's observance
// table takes, so that one engine reads them all. Adding a rule set means a
// table of these rows and a case in RulesOf (observance.cpp).
#pragma once

#include <array>
#include <cstddef>
#include <initializer_list>
#include <span>

#include "calendar.h"

namespace datumwerk {

// The statutory rules are verified from this year on; earlier years read this
// year's rules rather than guessing at older law.
inline constexpr int kFirstVerifiedYear = 1991;

struct Years {
  int first;
  int last;
};

// Tested on the year itself, never on a fallback year.
enum class Condition {
  none,
  christmasNotMondayOrFriday,  // no three rest days in a row: the Boxing Day rule
  newYearOnSunday,             // 2 January replaces a lost Sunday holiday
  christmasOnSunday,           // 26 December likewise
  christmasNotMonday,
};

// The region keeps these kinds in these years when the condition holds. A
// kind is kept when any of its rows says so.
struct ObservanceRule {
  int region;
  KindSet kinds;
  Years years;
  Condition condition = Condition::none;
};

struct RuleBook {
  std::span<const ObservanceRule> rules;  // grouped by region, regions ascending
  int firstRuleYear;                      // earlier years are read by this year's rules
};

constexpr KindSet Kinds(std::initializer_list<Kind> kinds) {
  KindSet set = 0;
  for (const Kind kind : kinds) set |= KindBit(kind);
  return set;
}

// Kept by nearly every region of both rule sets.
inline constexpr KindSet kNewYearEasterWhitsun =
    Kinds({Kind::newYear, Kind::easterSunday, Kind::goodFriday, Kind::easterMonday, Kind::ascension,
           Kind::whitSunday, Kind::whitMonday});
// Kept by all sixteen German states.
inline constexpr KindSet kGermanNationwide =
    kNewYearEasterWhitsun | Kinds({Kind::mayDay, Kind::christmasDay, Kind::boxingDay, Kind::germanUnityDay});

// One rule book made of two parts, the first's regions before the second's.
template <std::size_t N, std::size_t M>
constexpr std::array<ObservanceRule, N + M> Joined(const std::array<ObservanceRule, N>& first,
                                                   const std::array<ObservanceRule, M>& second) {
  std::array<ObservanceRule, N + M> joined{};
  for (std::size_t i = 0; i < N; ++i) joined[i] = first[i];
  for (std::size_t i = 0; i < M; ++i) joined[N + i] = second[i];
  return joined;
}

constexpr bool RulesAreWellFormed(std::span<const ObservanceRule> rules, int lastKind) {
  int previousRegion = 1;
  for (const ObservanceRule& rule : rules) {
    if (rule.region < previousRegion || rule.region > previousRegion + 1) return false;
    if (rule.kinds == 0 || rule.kinds >> (lastKind + 1) != 0 || (rule.kinds & 1) != 0) return false;
    if (rule.years.first > rule.years.last) return false;
    previousRegion = rule.region;
  }
  return previousRegion == kRegionCount;
}

RuleBook ClassicRules();
RuleBook StatutoryRules();

// A place keeps its region's kinds of either rule set with these added and
// those dropped, in these years (read as the rule set reads its own years).
struct PlaceRule {
  int place;
  KindSet added;
  KindSet dropped;
  Years years;
};

std::span<const PlaceRule> PlaceRules();  // grouped by place, places ascending

}  // namespace datumwerk
