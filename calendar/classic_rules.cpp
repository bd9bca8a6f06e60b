#include "observance_rules.h"

namespace datumwerk {

namespace {

constexpr Years kAllYears{kFirstYear, kLastYear};

// From 2017 the German states keep what their law keeps, as in the statutory
// rows: a fixed table would miss every change in the law since.
constexpr Years From(int year) { return {year, kLastYear}; }
constexpr Years Only(int year) { return {year, year}; }

constexpr KindSet kReformationDay = Kinds({Kind::reformationDay});

// One row per region and year span, Appenzell's Boxing Day apart. Austria,
// Switzerland and Liechtenstein keep their customary days in every year.
constexpr ObservanceRule kRules[] = {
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
    // 18 Kanton Zürich
    {18,
     kNewYearEasterWhitsun | Kinds({Kind::mayDay, Kind::christmasDay, Kind::boxingDay, Kind::swissNationalDay,
                                    Kind::berchtoldsDay, Kind::federalFastSunday}),
     kAllYears},
    // 19 Kanton Bern
    {19,
     kNewYearEasterWhitsun | Kinds({Kind::christmasDay, Kind::boxingDay, Kind::swissNationalDay,
                                    Kind::berchtoldsDay, Kind::federalFastSunday}),
     kAllYears},
    // 20 Kanton Luzern
    {20,
     kNewYearEasterWhitsun | Kinds({Kind::christmasDay, Kind::boxingDay, Kind::corpusChristi,
                                    Kind::assumption, Kind::allSaints, Kind::immaculateConception,
                                    Kind::swissNationalDay, Kind::berchtoldsDay, Kind::federalFastSunday}),
     kAllYears},
    // 21 Kanton Uri
    {21,
     kNewYearEasterWhitsun | Kinds({Kind::christmasDay, Kind::boxingDay, Kind::epiphany, Kind::corpusChristi,
                                    Kind::assumption, Kind::allSaints, Kind::immaculateConception,
                                    Kind::swissNationalDay, Kind::saintJoseph, Kind::federalFastSunday}),
     kAllYears},
    // 22 Kanton Schwyz
    {22,
     kNewYearEasterWhitsun | Kinds({Kind::christmasDay, Kind::boxingDay, Kind::epiphany, Kind::corpusChristi,
                                    Kind::assumption, Kind::allSaints, Kind::immaculateConception,
                                    Kind::swissNationalDay, Kind::saintJoseph, Kind::federalFastSunday}),
     kAllYears},
    // 23 Kanton Obwalden
    {23,
     kNewYearEasterWhitsun |
         Kinds({Kind::christmasDay, Kind::boxingDay, Kind::corpusChristi, Kind::assumption, Kind::allSaints,
                Kind::immaculateConception, Kind::swissNationalDay, Kind::berchtoldsDay, Kind::brotherKlaus,
                Kind::federalFastSunday}),
     kAllYears},
    // 24 Kanton Nidwalden
    {24,
     kNewYearEasterWhitsun |
         Kinds({Kind::christmasDay, Kind::boxingDay, Kind::corpusChristi, Kind::assumption, Kind::allSaints,
                Kind::immaculateConception, Kind::swissNationalDay, Kind::berchtoldsDay, Kind::saintJoseph,
                Kind::federalFastSunday}),
     kAllYears},
    // 25 Kanton Glarus
    {25,
     kNewYearEasterWhitsun |
         Kinds({Kind::christmasDay, Kind::boxingDay, Kind::allSaints, Kind::swissNationalDay,
                Kind::berchtoldsDay, Kind::naefelsPilgrimage, Kind::federalFastSunday}),
     kAllYears},
    // 26 Kanton Zug
    {26,
     kNewYearEasterWhitsun | Kinds({Kind::christmasDay, Kind::boxingDay, Kind::corpusChristi,
                                    Kind::assumption, Kind::allSaints, Kind::immaculateConception,
                                    Kind::swissNationalDay, Kind::berchtoldsDay, Kind::federalFastSunday}),
     kAllYears},
    // 27 Kanton Freiburg
    {27,
     kNewYearEasterWhitsun | Kinds({Kind::christmasDay, Kind::boxingDay, Kind::corpusChristi,
                                    Kind::assumption, Kind::allSaints, Kind::immaculateConception,
                                    Kind::swissNationalDay, Kind::berchtoldsDay, Kind::federalFastSunday}),
     kAllYears},
    // 28 Kanton Solothurn
    {28,
     kNewYearEasterWhitsun | Kinds({Kind::mayDay, Kind::christmasDay, Kind::boxingDay, Kind::corpusChristi,
                                    Kind::assumption, Kind::allSaints, Kind::swissNationalDay,
                                    Kind::berchtoldsDay, Kind::saintJoseph, Kind::federalFastSunday}),
     kAllYears},
    // 29 Kanton Basel (Stadt, Land)
    {29,
     kNewYearEasterWhitsun | Kinds({Kind::mayDay, Kind::christmasDay, Kind::boxingDay, Kind::swissNationalDay,
                                    Kind::federalFastSunday}),
     kAllYears},
    // 30 Kanton Schaffhausen
    {30,
     kNewYearEasterWhitsun | Kinds({Kind::mayDay, Kind::christmasDay, Kind::boxingDay, Kind::swissNationalDay,
                                    Kind::berchtoldsDay, Kind::federalFastSunday}),
     kAllYears},
    // 31 Kanton Appenzell A.Rh.
    {31, kNewYearEasterWhitsun | Kinds({Kind::christmasDay, Kind::swissNationalDay, Kind::federalFastSunday}),
     kAllYears},
    {31, Kinds({Kind::boxingDay}), kAllYears, Condition::christmasNotMondayOrFriday},
    // 32 Kanton Appenzell I.Rh.
    {32,
     kNewYearEasterWhitsun | Kinds({Kind::christmasDay, Kind::corpusChristi, Kind::assumption,
                                    Kind::allSaints, Kind::immaculateConception, Kind::swissNationalDay,
                                    Kind::saintMaurice, Kind::federalFastSunday}),
     kAllYears},
    {32, Kinds({Kind::boxingDay}), kAllYears, Condition::christmasNotMondayOrFriday},
    // 33 Kanton St.Gallen
    {33,
     kNewYearEasterWhitsun | Kinds({Kind::christmasDay, Kind::boxingDay, Kind::allSaints,
                                    Kind::swissNationalDay, Kind::berchtoldsDay, Kind::federalFastSunday}),
     kAllYears},
    // 34 Kanton Graubünden
    {34,
     kNewYearEasterWhitsun |
         Kinds({Kind::christmasDay, Kind::boxingDay, Kind::swissNationalDay, Kind::federalFastSunday}),
     kAllYears},
    // 35 Kanton Aargau
    {35,
     kNewYearEasterWhitsun | Kinds({Kind::mayDay, Kind::christmasDay, Kind::boxingDay, Kind::corpusChristi,
                                    Kind::assumption, Kind::allSaints, Kind::immaculateConception,
                                    Kind::swissNationalDay, Kind::berchtoldsDay, Kind::federalFastSunday}),
     kAllYears},
    // 36 Kanton Thurgau
    {36,
     kNewYearEasterWhitsun | Kinds({Kind::mayDay, Kind::christmasDay, Kind::boxingDay, Kind::swissNationalDay,
                                    Kind::berchtoldsDay, Kind::federalFastSunday}),
     kAllYears},
    // 37 Cantone del Ticino
    {37,
     kNewYearEasterWhitsun |
         Kinds({Kind::mayDay, Kind::christmasDay, Kind::boxingDay, Kind::epiphany, Kind::corpusChristi,
                Kind::assumption, Kind::allSaints, Kind::immaculateConception, Kind::swissNationalDay,
                Kind::saintJoseph, Kind::federalFastSunday, Kind::saintsPeterAndPaul}),
     kAllYears},
    // 38 Canton de Vaud
    {38,
     kNewYearEasterWhitsun |
         Kinds({Kind::christmasDay, Kind::swissNationalDay, Kind::berchtoldsDay, Kind::genevaFast}),
     kAllYears},
    // 39 Canton du Valais
    {39,
     kNewYearEasterWhitsun |
         Kinds({Kind::christmasDay, Kind::boxingDay, Kind::corpusChristi, Kind::assumption, Kind::allSaints,
                Kind::immaculateConception, Kind::swissNationalDay, Kind::berchtoldsDay, Kind::saintJoseph,
                Kind::federalFastSunday}),
     kAllYears},
    // 40 Canton du Neuchâtel
    {40,
     Kinds({Kind::newYear, Kind::easterSunday, Kind::goodFriday, Kind::ascension, Kind::whitSunday,
            Kind::mayDay, Kind::christmasDay, Kind::boxingDay, Kind::corpusChristi, Kind::swissNationalDay,
            Kind::berchtoldsDay, Kind::neuchatelRepublicDay, Kind::federalFastSunday}),
     kAllYears},
    // 41 Canton du Genève
    {41,
     kNewYearEasterWhitsun |
         Kinds({Kind::christmasDay, Kind::swissNationalDay, Kind::genevaRestorationDay, Kind::genevaFast}),
     kAllYears},
    // 42 Canton du Jura
    {42,
     kNewYearEasterWhitsun |
         Kinds({Kind::mayDay, Kind::christmasDay, Kind::corpusChristi, Kind::assumption, Kind::allSaints,
                Kind::swissNationalDay, Kind::berchtoldsDay, Kind::juraPlebiscite, Kind::federalFastSunday}),
     kAllYears},
    // 43 Liechtenstein
    {43,
     kNewYearEasterWhitsun |
         Kinds({Kind::mayDay, Kind::christmasDay, Kind::boxingDay, Kind::epiphany, Kind::corpusChristi,
                Kind::assumption, Kind::allSaints, Kind::immaculateConception, Kind::nativityOfMary}),
     kAllYears},
};
static_assert(RulesAreWellFormed(kRules, kKindCount),
              "rules must cover regions 1-43 in order, with kinds 1-38");

}  // namespace

RuleBook ClassicRules() { return {kRules, kFirstYear}; }

}  // namespace datumwerk
