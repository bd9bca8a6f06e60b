#include "internal/swiss_rules.h"

namespace datumwerk {

namespace {

constexpr Years kAllYears{kFirstYear, kLastYear};

// From 2017 the German states keep what their law keeps, as in the statutory
// rows: a fixed table would miss every change in the law since.
constexpr Years From(int year) { return {year, kLastYear}; }
constexpr Years Only(int year) { return {year, year}; }

constexpr KindSet kReformationDay = Kinds({Kind::reformationDay});

// Regions 1 to 17: one row per region and year span. Austria keeps its
// days in every year; Switzerland and Liechtenstein keep their law's.
constexpr ObservanceRule kGermanyAndAustria[] = {
    // 1 Baden-Württemberg
    {1, kGermanNationwide | Kinds({Kind::epiphany, Kind::corpusChristi, Kind::allSaints}), kAllYears},
    {1, kReformationDay, Only(2017)},
    // 2 Bayern
    {2, kGermanNationwide | Kinds({Kind::epiphany, Kind::corpusChristi, Kind::assumption, Kind::allSaints}),
     kAllYears},
    {2, kReformationDay, Only(2017)},
    // 3 Berlin
    {3, kGermanNationwide, kAllYears},
    {3, Kinds({Kind::womensDay}), From(2019)},
    {3, Kinds({Kind::liberationDay}), Only(2020)},
    {3, Kinds({Kind::liberationDay}), Only(2025)},
    {3, Kinds({Kind::uprisingDay1953}), Only(2028)},
    {3, kReformationDay, Only(2017)},
    // 4 Brandenburg
    {4, kGermanNationwide | Kinds({Kind::reformationDay}), kAllYears},
    // 5 Bremen
    {5, kGermanNationwide, kAllYears},
    {5, kReformationDay, From(2017)},
    // 6 Hamburg
    {6, kGermanNationwide, kAllYears},
    {6, kReformationDay, From(2017)},
    // 7 Hessen
    {7, kGermanNationwide | Kinds({Kind::corpusChristi}), kAllYears},
    {7, kReformationDay, Only(2017)},
    // 8 Mecklenburg-Vorpommern
    {8, kGermanNationwide | Kinds({Kind::reformationDay}), kAllYears},
    {8, Kinds({Kind::womensDay}), From(2023)},
    // 9 Niedersachsen
    {9, kGermanNationwide, kAllYears},
    {9, kReformationDay, From(2017)},
    // 10 Nordrhein-Westfalen
    {10, kGermanNationwide | Kinds({Kind::corpusChristi, Kind::allSaints}), kAllYears},
    {10, kReformationDay, Only(2017)},
    // 11 Rheinland-Pfalz
    {11, kGermanNationwide | Kinds({Kind::corpusChristi, Kind::allSaints}), kAllYears},
    {11, kReformationDay, Only(2017)},
    // 12 Saarland
    {12, kGermanNationwide | Kinds({Kind::corpusChristi, Kind::assumption, Kind::allSaints}), kAllYears},
    {12, kReformationDay, Only(2017)},
    // 13 Sachsen
    {13, kGermanNationwide | Kinds({Kind::reformationDay, Kind::repentanceDay}), kAllYears},
    // 14 Sachsen-Anhalt
    {14, kGermanNationwide | Kinds({Kind::epiphany, Kind::reformationDay}), kAllYears},
    // 15 Schleswig-Holstein
    {15, kGermanNationwide, kAllYears},
    {15, kReformationDay, From(2017)},
    // 16 Thüringen
    {16, kGermanNationwide | Kinds({Kind::reformationDay}), kAllYears},
    {16, Kinds({Kind::childrensDay}), From(2019)},
    // 17 Österreich
    {17,
     Kinds({Kind::newYear, Kind::easterSunday, Kind::easterMonday, Kind::ascension, Kind::whitSunday,
            Kind::whitMonday, Kind::mayDay, Kind::christmasDay, Kind::boxingDay, Kind::epiphany,
            Kind::corpusChristi, Kind::assumption, Kind::allSaints, Kind::austrianNationalDay,
            Kind::immaculateConception}),
     kAllYears},
};

constexpr auto kRules = Joined(std::to_array(kGermanyAndAustria), swiss_law::ClassicReading());
static_assert(RulesAreWellFormed(kRules, kKindCount),
              "rules must cover regions 1-43 in order, with kinds 1-38");

}  // namespace

RuleBook ClassicRules() { return {kRules, kFirstYear}; }

}  // namespace datumwerk
