#include "statutory_rules.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <initializer_list>

#include "calendar.h"
#include "number_set.h"

namespace datumwerk {

namespace {

// The rules are verified from this year on; earlier years fall back to it
// rather than guessing at older law.
constexpr int kFirstVerifiedYear = 1991;
constexpr int kOpenEnd = 9999;

// Bit k is set for kind k.
using KindSet = std::uint64_t;

constexpr KindSet Kinds(std::initializer_list<NumberRange> ranges) { return NumberSet(ranges); }

struct Years {
  int first;
  int last;
};

constexpr Years kAlways{kFirstVerifiedYear, kOpenEnd};
constexpr Years From(int year) { return {year, kOpenEnd}; }
constexpr Years Until(int year) { return {kFirstVerifiedYear, year}; }
constexpr Years Only(int year) { return {year, year}; }

// Tested on the year itself, not on the fallback year.
enum class Condition {
  none,
  christmasNotMondayOrFriday,  // no three rest days in a row
  newYearOnSunday,             // 2 January replaces a lost Sunday holiday
  christmasOnSunday,           // 26 December likewise
  christmasNotMonday,
};

struct Rule {
  int region;
  KindSet kinds;
  Years years;
  Condition condition = Condition::none;
};

constexpr KindSet kReformationDay = Kinds({{15, 15}});
constexpr KindSet kRepentanceDay = Kinds({{17, 17}});
constexpr KindSet kSwissNationalDay = Kinds({{21, 21}});
constexpr KindSet kBoxingDay = Kinds({{10, 10}});
constexpr KindSet kBerchtoldsDay = Kinds({{22, 22}});

// Grouped by region; a region may have several rules for one kind.
constexpr Rule kRules[] = {
    // Germany: Reformationstag 2017 was a one-off nationwide; Buß- und Bettag
    // was dropped from 1995 everywhere but Sachsen.
    // 1 Baden-Württemberg: FTG BW
    {1, Kinds({{1, 13}, {16, 16}}), kAlways},
    {1, kReformationDay, Only(2017)},
    {1, kRepentanceDay, Until(1994)},
    // 2 Bayern: BayFTG; 15 August counts, most municipalities are Catholic
    {2, Kinds({{1, 14}, {16, 16}}), kAlways},
    {2, kReformationDay, Only(2017)},
    {2, kRepentanceDay, Until(1994)},
    // 3 Berlin: FTG Berlin, amended 2019, one-off days by later amendments
    {3, Kinds({{1, 11}}), kAlways},
    {3, Kinds({{34, 34}}), From(2019)},
    {3, Kinds({{36, 36}}), Only(2020)},
    {3, Kinds({{36, 36}}), Only(2025)},
    {3, Kinds({{37, 37}}), Only(2028)},
    {3, kReformationDay, Only(2017)},
    {3, kRepentanceDay, Until(1994)},
    // 4 Brandenburg: FTG BB
    {4, Kinds({{1, 11}, {15, 15}}), kAlways},
    {4, kRepentanceDay, Until(1994)},
    // 5 Bremen: Reformationstag permanent since 2018
    {5, Kinds({{1, 11}}), kAlways},
    {5, kReformationDay, From(2017)},
    {5, kRepentanceDay, Until(1994)},
    // 6 Hamburg: as Bremen
    {6, Kinds({{1, 11}}), kAlways},
    {6, kReformationDay, From(2017)},
    {6, kRepentanceDay, Until(1994)},
    // 7 Hessen: HFeiertagsG
    {7, Kinds({{1, 11}, {13, 13}}), kAlways},
    {7, kReformationDay, Only(2017)},
    {7, kRepentanceDay, Until(1994)},
    // 8 Mecklenburg-Vorpommern: FTG MV, Frauentag since 2023
    {8, Kinds({{1, 11}, {15, 15}}), kAlways},
    {8, Kinds({{34, 34}}), From(2023)},
    {8, kRepentanceDay, Until(1994)},
    // 9 Niedersachsen: as Bremen
    {9, Kinds({{1, 11}}), kAlways},
    {9, kReformationDay, From(2017)},
    {9, kRepentanceDay, Until(1994)},
    // 10 Nordrhein-Westfalen: FTG NW
    {10, Kinds({{1, 11}, {13, 13}, {16, 16}}), kAlways},
    {10, kReformationDay, Only(2017)},
    {10, kRepentanceDay, Until(1994)},
    // 11 Rheinland-Pfalz: LFtG RP
    {11, Kinds({{1, 11}, {13, 13}, {16, 16}}), kAlways},
    {11, kReformationDay, Only(2017)},
    {11, kRepentanceDay, Until(1994)},
    // 12 Saarland: FTG SL
    {12, Kinds({{1, 11}, {13, 14}, {16, 16}}), kAlways},
    {12, kReformationDay, Only(2017)},
    {12, kRepentanceDay, Until(1994)},
    // 13 Sachsen: SächsSFG keeps Buß- und Bettag
    {13, Kinds({{1, 11}, {15, 15}, {17, 17}}), kAlways},
    // 14 Sachsen-Anhalt: FeiertG LSA, Epiphany first kept in 1993
    {14, Kinds({{1, 11}, {15, 15}}), kAlways},
    {14, Kinds({{12, 12}}), From(1993)},
    {14, kRepentanceDay, Until(1994)},
    // 15 Schleswig-Holstein: as Bremen
    {15, Kinds({{1, 11}}), kAlways},
    {15, kReformationDay, From(2017)},
    {15, kRepentanceDay, Until(1994)},
    // 16 Thüringen: ThürFtG, Weltkindertag since 2019
    {16, Kinds({{1, 11}, {15, 15}}), kAlways},
    {16, Kinds({{35, 35}}), From(2019)},
    {16, kRepentanceDay, Until(1994)},

    // 17 Österreich: Feiertagsruhegesetz; Good Friday was never general
    {17, Kinds({{1, 2}, {4, 10}, {12, 14}, {16, 16}, {18, 19}}), kAlways},

    // Switzerland: 1 August is a federal holiday from 1994; before that only a
    // few cantons made it a full day by their own law.
    // 18 Zürich: Ruhetags- und Ladenöffnungsgesetz, no 2 January
    {18, Kinds({{1, 10}, {21, 21}, {30, 30}}), kAlways},
    // 19 Bern
    {19, Kinds({{1, 7}, {9, 10}, {22, 22}, {30, 30}}), kAlways},
    {19, kSwissNationalDay, From(1994)},
    // 20 Luzern: Ruhetags- und Ladenschlussgesetz; Easter and Whit Monday only customary
    {20, Kinds({{1, 3}, {5, 6}, {9, 10}, {13, 14}, {16, 16}, {19, 19}, {30, 30}}), kAlways},
    {20, kSwissNationalDay, From(1994)},
    // 21 Uri
    {21, Kinds({{1, 7}, {9, 9}, {12, 14}, {16, 16}, {19, 19}, {23, 23}, {30, 30}}), kAlways},
    {21, kBoxingDay, kAlways, Condition::christmasNotMondayOrFriday},
    {21, kSwissNationalDay, From(1994)},
    // 22 Schwyz
    {22, Kinds({{1, 7}, {9, 10}, {12, 14}, {16, 16}, {19, 19}, {23, 23}, {30, 30}}), kAlways},
    {22, kSwissNationalDay, From(1994)},
    // 23 Obwalden: customary days left out
    {23, Kinds({{1, 3}, {5, 6}, {9, 9}, {13, 14}, {16, 16}, {19, 19}, {24, 24}, {30, 30}}), kAlways},
    {23, kSwissNationalDay, From(1994)},
    // 24 Nidwalden: customary days left out
    {24, Kinds({{1, 3}, {5, 6}, {9, 9}, {13, 14}, {16, 16}, {19, 19}, {23, 23}, {30, 30}}), kAlways},
    {24, kSwissNationalDay, From(1994)},
    // 25 Glarus: Näfelser Fahrt moves out of Holy Week
    {25, Kinds({{1, 7}, {9, 10}, {16, 16}, {30, 30}, {38, 38}}), kAlways},
    {25, kSwissNationalDay, From(1994)},
    // 26 Zug: customary days left out
    {26, Kinds({{1, 3}, {5, 6}, {9, 9}, {13, 14}, {16, 16}, {19, 19}, {30, 30}}), kAlways},
    {26, kSwissNationalDay, From(1994)},
    // 27 Freiburg: the Catholic communes' list
    {27, Kinds({{1, 3}, {5, 6}, {9, 9}, {13, 14}, {16, 16}, {19, 19}, {30, 30}}), kAlways},
    {27, kSwissNationalDay, From(1994)},
    // 28 Solothurn: 1 May is only a half day
    {28, Kinds({{1, 3}, {5, 6}, {9, 9}, {13, 14}, {16, 16}, {30, 30}}), kAlways},
    {28, kSwissNationalDay, From(1994)},
    // 29 Basel-Stadt and Basel-Landschaft
    {29, Kinds({{1, 10}, {30, 30}}), kAlways},
    {29, kSwissNationalDay, From(1994)},
    // 30 Schaffhausen: no 2 January
    {30, Kinds({{1, 10}, {21, 21}, {30, 30}}), kAlways},
    // 31 Appenzell Ausserrhoden
    {31, Kinds({{1, 7}, {9, 9}, {30, 30}}), kAlways},
    {31, kBoxingDay, kAlways, Condition::christmasNotMondayOrFriday},
    {31, kSwissNationalDay, From(1994)},
    // 32 Appenzell Innerrhoden: Ruhetagsgesetz AI
    {32, Kinds({{1, 7}, {9, 9}, {13, 14}, {16, 16}, {19, 19}, {25, 25}, {30, 30}}), kAlways},
    {32, kBoxingDay, kAlways, Condition::christmasNotMondayOrFriday},
    {32, kSwissNationalDay, From(1994)},
    // 33 St. Gallen: no 2 January
    {33, Kinds({{1, 7}, {9, 10}, {16, 16}, {30, 30}}), kAlways},
    {33, kSwissNationalDay, From(1994)},
    // 34 Graubünden: Ruhetagsgesetz GR, Catholic days only by commune
    {34, Kinds({{1, 7}, {9, 10}, {30, 30}}), kAlways},
    {34, kSwissNationalDay, From(1994)},
    // 35 Aargau: EG ArR, the canton-wide days only
    {35, Kinds({{1, 7}, {9, 9}, {22, 22}, {30, 30}}), kAlways},
    {35, kBoxingDay, Until(2007), Condition::christmasNotMonday},
    {35, kBoxingDay, From(2008)},
    {35, kSwissNationalDay, From(1994)},
    // 36 Thurgau
    {36, Kinds({{1, 10}, {21, 22}, {30, 30}}), kAlways},
    // 37 Ticino: Legge sui giorni festivi ufficiali, no Good Friday
    {37, Kinds({{1, 2}, {4, 10}, {12, 14}, {16, 16}, {19, 19}, {21, 21}, {23, 23}, {30, 30}, {32, 32}}),
     kAlways},
    // 38 Vaud: the Monday after the fast, not Geneva's Thursday
    {38, Kinds({{1, 7}, {9, 9}, {22, 22}, {30, 30}, {33, 33}}), kAlways},
    {38, kSwissNationalDay, From(1994)},
    // 39 Valais: communal lists
    {39, Kinds({{1, 2}, {5, 6}, {9, 9}, {13, 14}, {16, 16}, {19, 19}, {23, 23}, {30, 30}}), kAlways},
    {39, kSwissNationalDay, From(1994)},
    // 40 Neuchâtel: RSN 941.02, the day after a Sunday holiday
    {40, Kinds({{1, 3}, {5, 6}, {8, 9}, {26, 26}, {30, 30}}), kAlways},
    {40, kBerchtoldsDay, kAlways, Condition::newYearOnSunday},
    {40, kBoxingDay, kAlways, Condition::christmasOnSunday},
    {40, kSwissNationalDay, From(1994)},
    // 41 Genève
    {41, Kinds({{1, 7}, {9, 9}, {21, 21}, {27, 27}, {31, 31}}), kAlways},
    // 42 Jura
    {42, Kinds({{1, 9}, {13, 14}, {16, 16}, {22, 22}, {28, 28}, {30, 30}}), kAlways},
    {42, kSwissNationalDay, From(1994)},

    // 43 Liechtenstein: Arbeitsgesetz Art. 18
    {43, Kinds({{1, 2}, {4, 10}, {12, 14}, {16, 16}, {19, 20}}), kAlways},
};

constexpr bool RulesAreWellFormed() {
  int previousRegion = 1;
  for (const Rule& rule : kRules) {
    if (rule.region < previousRegion || rule.region > previousRegion + 1) return false;
    if (rule.kinds == 0 || rule.kinds >> (kKindCount + 1) != 0 || (rule.kinds & 1) != 0) return false;
    if (rule.years.first > rule.years.last) return false;
    previousRegion = rule.region;
  }
  return previousRegion == kRegionCount;
}
static_assert(RulesAreWellFormed(), "rules must cover regions 1-43 in order, with kinds 1-38");

bool Holds(Condition condition, int year) {
  const auto weekday = [year](int month, int day) { return WeekdayOf(DayNumberOf(year, month, day)); };
  constexpr int sunday = 1;
  constexpr int monday = 2;
  constexpr int friday = 6;
  switch (condition) {
    case Condition::none:
      return true;
    case Condition::christmasNotMondayOrFriday:
      return weekday(12, 25) != monday && weekday(12, 25) != friday;
    case Condition::newYearOnSunday:
      return weekday(1, 1) == sunday;
    case Condition::christmasOnSunday:
      return weekday(12, 25) == sunday;
    case Condition::christmasNotMonday:
      return weekday(12, 25) != monday;
  }
  __builtin_unreachable();
}

// Where each region's rules begin in kRules; the region after the last ends them.
constexpr std::array<std::size_t, kRegionCount + 2> kRegionStart = [] {
  std::array<std::size_t, kRegionCount + 2> start{};
  start[kRegionCount + 1] = std::size(kRules);
  for (std::size_t i = std::size(kRules); i-- > 0;) start[static_cast<std::size_t>(kRules[i].region)] = i;
  return start;
}();

}  // namespace

// One pass over the region's own rules; a kind holds when any of its rules does.
std::uint64_t ObservedKindsStatutory(int region, int year) {
  const int ruleYear = std::max(year, kFirstVerifiedYear);
  const auto first = std::begin(kRules) + kRegionStart.at(static_cast<std::size_t>(region));
  const auto last = std::begin(kRules) + kRegionStart.at(static_cast<std::size_t>(region) + 1);
  KindSet kinds = 0;
  for (auto rule = first; rule != last; ++rule)
    if (rule->years.first <= ruleYear && ruleYear <= rule->years.last && Holds(rule->condition, year))
      kinds |= rule->kinds;
  return kinds;
}

}  // namespace datumwerk
