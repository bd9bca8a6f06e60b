#include "internal/swiss_rules.h"

namespace datumwerk {

namespace {

constexpr Years kAlways{kFirstVerifiedYear, kLastYear};
constexpr Years From(int year) { return {year, kLastYear}; }
constexpr Years Until(int year) { return {kFirstVerifiedYear, year}; }
constexpr Years Only(int year) { return {year, year}; }

constexpr KindSet kReformationDay = Kinds({Kind::reformationDay});
constexpr KindSet kRepentanceDay = Kinds({Kind::repentanceDay});

// Regions 1 to 17, grouped by region; a region may have several rules for one kind.
constexpr ObservanceRule kGermanyAndAustria[] = {
    // Germany: Reformationstag 2017 was a one-off nationwide; Buß- und Bettag
    // was dropped from 1995 everywhere but Sachsen.
    // 1 Baden-Württemberg: FTG BW
    {1, kGermanNationwide | Kinds({Kind::epiphany, Kind::corpusChristi, Kind::allSaints}), kAlways},
    {1, kReformationDay, Only(2017)},
    {1, kRepentanceDay, Until(1994)},
    // 2 Bayern: BayFTG; 15 August counts, most municipalities are Catholic
    {2, kGermanNationwide | Kinds({Kind::epiphany, Kind::corpusChristi, Kind::assumption, Kind::allSaints}),
     kAlways},
    {2, kReformationDay, Only(2017)},
    {2, kRepentanceDay, Until(1994)},
    // 3 Berlin: FTG Berlin, amended 2019, one-off days by later amendments
    {3, kGermanNationwide, kAlways},
    {3, Kinds({Kind::womensDay}), From(2019)},
    {3, Kinds({Kind::liberationDay}), Only(2020)},
    {3, Kinds({Kind::liberationDay}), Only(2025)},
    {3, Kinds({Kind::uprisingDay1953}), Only(2028)},
    {3, kReformationDay, Only(2017)},
    {3, kRepentanceDay, Until(1994)},
    // 4 Brandenburg: FTG BB
    {4, kGermanNationwide | Kinds({Kind::reformationDay}), kAlways},
    {4, kRepentanceDay, Until(1994)},
    // 5 Bremen: Reformationstag permanent since 2018
    {5, kGermanNationwide, kAlways},
    {5, kReformationDay, From(2017)},
    {5, kRepentanceDay, Until(1994)},
    // 6 Hamburg: as Bremen
    {6, kGermanNationwide, kAlways},
    {6, kReformationDay, From(2017)},
    {6, kRepentanceDay, Until(1994)},
    // 7 Hessen: HFeiertagsG
    {7, kGermanNationwide | Kinds({Kind::corpusChristi}), kAlways},
    {7, kReformationDay, Only(2017)},
    {7, kRepentanceDay, Until(1994)},
    // 8 Mecklenburg-Vorpommern: FTG MV, Frauentag since 2023
    {8, kGermanNationwide | Kinds({Kind::reformationDay}), kAlways},
    {8, Kinds({Kind::womensDay}), From(2023)},
    {8, kRepentanceDay, Until(1994)},
    // 9 Niedersachsen: as Bremen
    {9, kGermanNationwide, kAlways},
    {9, kReformationDay, From(2017)},
    {9, kRepentanceDay, Until(1994)},
    // 10 Nordrhein-Westfalen: FTG NW
    {10, kGermanNationwide | Kinds({Kind::corpusChristi, Kind::allSaints}), kAlways},
    {10, kReformationDay, Only(2017)},
    {10, kRepentanceDay, Until(1994)},
    // 11 Rheinland-Pfalz: LFtG RP
    {11, kGermanNationwide | Kinds({Kind::corpusChristi, Kind::allSaints}), kAlways},
    {11, kReformationDay, Only(2017)},
    {11, kRepentanceDay, Until(1994)},
    // 12 Saarland: FTG SL
    {12, kGermanNationwide | Kinds({Kind::corpusChristi, Kind::assumption, Kind::allSaints}), kAlways},
    {12, kReformationDay, Only(2017)},
    {12, kRepentanceDay, Until(1994)},
    // 13 Sachsen: SächsSFG keeps Buß- und Bettag
    {13, kGermanNationwide | Kinds({Kind::reformationDay, Kind::repentanceDay}), kAlways},
    // 14 Sachsen-Anhalt: FeiertG LSA, Epiphany first kept in 1993
    {14, kGermanNationwide | Kinds({Kind::reformationDay}), kAlways},
    {14, Kinds({Kind::epiphany}), From(1993)},
    {14, kRepentanceDay, Until(1994)},
    // 15 Schleswig-Holstein: as Bremen
    {15, kGermanNationwide, kAlways},
    {15, kReformationDay, From(2017)},
    {15, kRepentanceDay, Until(1994)},
    // 16 Thüringen: ThürFtG, Weltkindertag since 2019
    {16, kGermanNationwide | Kinds({Kind::reformationDay}), kAlways},
    {16, Kinds({Kind::childrensDay}), From(2019)},
    {16, kRepentanceDay, Until(1994)},

    // 17 Österreich: Feiertagsruhegesetz; Good Friday was never general
    {17,
     Kinds({Kind::newYear, Kind::easterSunday, Kind::easterMonday, Kind::ascension, Kind::whitSunday,
            Kind::whitMonday, Kind::mayDay, Kind::christmasDay, Kind::boxingDay, Kind::epiphany,
            Kind::corpusChristi, Kind::assumption, Kind::allSaints, Kind::austrianNationalDay,
            Kind::immaculateConception}),
     kAlways},
};

constexpr auto kRules = Joined(std::to_array(kGermanyAndAustria), std::to_array(swiss_law::kRules));
static_assert(RulesAreWellFormed(kRules, kKindCount),
              "rules must cover regions 1-43 in order, with kinds 1-38");

}  // namespace

RuleBook StatutoryRules() { return {kRules, kFirstVerifiedYear}; }

}  // namespace datumwerk
