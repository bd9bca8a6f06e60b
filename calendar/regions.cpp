#include <array>
#include <bit>
#include <cstdint>
#include <initializer_list>

#include "calendar.h"
#include "number_set.h"
#include "statutory_rules.h"

namespace datumwerk {

namespace {

constexpr std::array<std::string_view, kRegionCount> kRegionNames = {
    "Baden-Württemberg",
    "Bayern",
    "Berlin",
    "Brandenburg",
    "Bremen",
    "Hamburg",
    "Hessen",
    "Mecklenburg-Vorpommern",
    "Niedersachsen",
    "Nordrhein-Westfalen",
    "Rheinland-Pfalz",
    "Saarland",
    "Sachsen",
    "Sachsen-Anhalt",
    "Schleswig-Holstein",
    "Thüringen",
    "Österreich",
    "Kanton Zürich",
    "Kanton Bern",
    "Kanton Luzern",
    "Kanton Uri",
    "Kanton Schwyz",
    "Kanton Obwalden",
    "Kanton Nidwalden",
    "Kanton Glarus",
    "Kanton Zug",
    "Kanton Freiburg",
    "Kanton Solothurn",
    "Kanton Basel (Stadt, Land)",
    "Kanton Schaffhausen",
    "Kanton Appenzell A.Rh.",
    "Kanton Appenzell I.Rh.",
    "Kanton St.Gallen",
    "Kanton Graubünden",
    "Kanton Aargau",
    "Kanton Thurgau",
    "Cantone del Ticino",
    "Canton de Vaud",
    "Canton du Valais",
    "Canton du Neuchâtel",
    "Canton du Genève",
    "Canton du Jura",
    "Liechtenstein",
};

// Bit r is set for region r.
using RegionSet = std::uint64_t;

constexpr RegionSet Regions(std::initializer_list<NumberRange> ranges) { return NumberSet(ranges); }

// The classic table: which regions observe each of kinds 1-32.
constexpr std::array<RegionSet, kClassicKindCount> kClassicObservance = {
    Regions({{1, 43}}),                                                   // 1 Neujahrstag
    Regions({{1, 43}}),                                                   // 2 Ostersonntag
    Regions({{1, 16}, {18, 43}}),                                         // 3 Karfreitag
    Regions({{1, 39}, {41, 43}}),                                         // 4 Ostermontag
    Regions({{1, 43}}),                                                   // 5 Himmelfahrt
    Regions({{1, 43}}),                                                   // 6 Pfingstsonntag
    Regions({{1, 39}, {41, 43}}),                                         // 7 Pfingstmontag
    Regions({{1, 18}, {28, 30}, {35, 37}, {40, 40}, {42, 43}}),           // 8 1.Mai
    Regions({{1, 43}}),                                                   // 9 Weihnachtstag
    Regions({{1, 30}, {31, 32}, {33, 37}, {39, 40}, {43, 43}}),           // 10 2.Weihnachstag
    Regions({{1, 16}}),                                                   // 11 Tag der deutschen Einheit
    Regions({{1, 2}, {14, 14}, {17, 17}, {21, 22}, {37, 37}, {43, 43}}),  // 12 Heilige 3 Könige
    Regions({{1, 2},
             {7, 7},
             {10, 12},
             {17, 17},
             {20, 24},
             {26, 28},
             {32, 32},
             {35, 35},
             {37, 37},
             {39, 40},
             {42, 43}}),  // 13 Fronleichnam
    Regions({{2, 2},
             {12, 12},
             {17, 17},
             {20, 24},
             {26, 28},
             {32, 32},
             {35, 35},
             {37, 37},
             {39, 39},
             {42, 43}}),                            // 14 Maria Himmelfahrt
    Regions({{4, 4}, {8, 8}, {13, 14}, {16, 16}}),  // 15 Reformationstag
    Regions({{1, 2},
             {10, 12},
             {17, 17},
             {20, 28},
             {32, 33},
             {35, 35},
             {37, 37},
             {39, 39},
             {42, 43}}),  // 16 Aller Heiligen
    Regions({{13, 13}}),  // 17 Buß- und Bettag
    Regions({{17, 17}}),  // 18 Nationalfeiertag Österreich
    Regions({{17, 17}, {20, 24}, {26, 27}, {32, 32}, {35, 35}, {37, 37}, {39, 39}, {43, 43}}),  // 19 Maria
                                                                                                // Empfängnis
    Regions({{43, 43}}),  // 20 Maria Geburt
    Regions({{18, 42}}),  // 21 Nationalfeiertag Schweiz
    Regions({{18, 20}, {23, 28}, {30, 30}, {33, 33}, {35, 36}, {38, 40}, {42, 42}}),  // 22 Berchtholdstag
    Regions({{21, 22}, {24, 24}, {28, 28}, {37, 37}, {39, 39}}),                      // 23 Josephstag
    Regions({{23, 23}}),                                                              // 24 Bruderklausenfest
    Regions({{32, 32}}),                                                              // 25 Mauritiustag
    Regions({{40, 40}}),                      // 26 Instauration de la République
    Regions({{41, 41}}),                      // 27 Restauration de la République
    Regions({{42, 42}}),                      // 28 Plébiscite jurassien
    Regions({{25, 25}}),                      // 29 Näfelserfahrt
    Regions({{18, 37}, {39, 40}, {42, 42}}),  // 30 Schweizer Buß- und Bettag
    Regions({{38, 38}, {41, 41}}),            // 31 Genfer Buß- und Bettag
    Regions({{37, 37}}),                      // 32 San Pietro
};

using KindSet = std::uint64_t;  // bit k set for kind k

// The table above read by region: the kinds each region observes.
constexpr std::array<KindSet, kRegionCount> kClassicKinds = [] {
  std::array<KindSet, kRegionCount> kinds{};
  for (int kind = 1; kind <= kClassicKindCount; ++kind)
    for (int region = 1; region <= kRegionCount; ++region)
      if (kClassicObservance[static_cast<std::size_t>(kind - 1)] >> region & 1)
        kinds[static_cast<std::size_t>(region - 1)] |= KindSet{1} << kind;
  return kinds;
}();

constexpr int kBoxingDay = 10;
constexpr RegionSet kAppenzell = Regions({{31, 32}});

KindSet ObservedKindsClassic(int region, int year) {
  const KindSet kinds = kClassicKinds.at(static_cast<std::size_t>(region - 1));
  // Appenzell keeps no Boxing Day when Christmas makes a long weekend with it.
  if (kAppenzell >> region & 1) {
    const int christmas = WeekdayOf(DayNumberOf(year, 12, 25));
    if (christmas == 2 || christmas == 6) return kinds & ~(KindSet{1} << kBoxingDay);
  }
  return kinds;
}

}  // namespace

std::string_view RegionName(int region) { return kRegionNames.at(static_cast<std::size_t>(region - 1)); }

std::uint64_t ObservedKinds(int region, int year, RuleSet rules) {
  return rules == RuleSet::classic ? ObservedKindsClassic(region, year)
                                   : ObservedKindsStatutory(region, year);
}

bool Observes(int region, int kind, int year, RuleSet rules) {
  return kind >= 1 && kind <= kKindCount && (ObservedKinds(region, year, rules) >> kind & 1);
}

std::vector<HolidayOccurrence> HolidayOccurrences(int region, DayNumber start, DayNumber end, RuleSet rules) {
  std::vector<HolidayOccurrence> occurrences;
  const int firstYear = DecodeDayNumber(start).year;
  const int lastYear = DecodeDayNumber(end).year;
  for (int year = firstYear; year <= lastYear; ++year) {
    // Lowest bit first keeps the kinds ascending.
    for (KindSet kinds = ObservedKinds(region, year, rules); kinds != 0; kinds &= kinds - 1) {
      const int kind = std::countr_zero(kinds);
      const DayNumber day = KindDate(kind, year);
      if (start <= day && day <= end) occurrences.push_back({kind, year, day});
    }
  }
  return occurrences;
}

}  // namespace datumwerk
