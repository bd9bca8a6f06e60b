#include "observance_rules.h"

namespace datumwerk {

namespace {

// The rules are verified from this year on; earlier years fall back to it
// rather than guessing at older law.
constexpr int kFirstVerifiedYear = 1991;

constexpr Years kAlways{kFirstVerifiedYear, kLastYear};
constexpr Years From(int year) { return {year, kLastYear}; }
constexpr Years Until(int year) { return {kFirstVerifiedYear, year}; }
constexpr Years Only(int year) { return {year, year}; }

constexpr KindSet kReformationDay = Kinds({Kind::reformationDay});
constexpr KindSet kRepentanceDay = Kinds({Kind::repentanceDay});
constexpr KindSet kSwissNationalDay = Kinds({Kind::swissNationalDay});
constexpr KindSet kBoxingDay = Kinds({Kind::boxingDay});
constexpr KindSet kBerchtoldsDay = Kinds({Kind::berchtoldsDay});

// Grouped by region; a region may have several rules for one kind.
constexpr ObservanceRule kRules[] = {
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

    // Switzerland: 1 August is a federal holiday from 1994; before that only a
    // few cantons made it a full day by their own law.
    // 18 Zürich: Ruhetags- und Ladenöffnungsgesetz, no 2 January
    {18,
     kNewYearEasterWhitsun | Kinds({Kind::mayDay, Kind::christmasDay, Kind::boxingDay, Kind::swissNationalDay,
                                    Kind::federalFastSunday}),
     kAlways},
    // 19 Bern
    {19,
     kNewYearEasterWhitsun |
         Kinds({Kind::christmasDay, Kind::boxingDay, Kind::berchtoldsDay, Kind::federalFastSunday}),
     kAlways},
    {19, kSwissNationalDay, From(1994)},
    // 20 Luzern: Ruhetags- und Ladenschlussgesetz; Easter and Whit Monday only customary
    {20,
     Kinds({Kind::newYear, Kind::easterSunday, Kind::goodFriday, Kind::ascension, Kind::whitSunday,
            Kind::christmasDay, Kind::boxingDay, Kind::corpusChristi, Kind::assumption, Kind::allSaints,
            Kind::immaculateConception, Kind::federalFastSunday}),
     kAlways},
    {20, kSwissNationalDay, From(1994)},
    // 21 Uri
    {21,
     kNewYearEasterWhitsun |
         Kinds({Kind::christmasDay, Kind::epiphany, Kind::corpusChristi, Kind::assumption, Kind::allSaints,
                Kind::immaculateConception, Kind::saintJoseph, Kind::federalFastSunday}),
     kAlways},
    {21, kBoxingDay, kAlways, Condition::christmasNotMondayOrFriday},
    {21, kSwissNationalDay, From(1994)},
    // 22 Schwyz
    {22,
     kNewYearEasterWhitsun |
         Kinds({Kind::christmasDay, Kind::boxingDay, Kind::epiphany, Kind::corpusChristi, Kind::assumption,
                Kind::allSaints, Kind::immaculateConception, Kind::saintJoseph, Kind::federalFastSunday}),
     kAlways},
    {22, kSwissNationalDay, From(1994)},
    // 23 Obwalden: customary days left out
    {23,
     Kinds({Kind::newYear, Kind::easterSunday, Kind::goodFriday, Kind::ascension, Kind::whitSunday,
            Kind::christmasDay, Kind::corpusChristi, Kind::assumption, Kind::allSaints,
            Kind::immaculateConception, Kind::brotherKlaus, Kind::federalFastSunday}),
     kAlways},
    {23, kSwissNationalDay, From(1994)},
    // 24 Nidwalden: customary days left out
    {24,
     Kinds({Kind::newYear, Kind::easterSunday, Kind::goodFriday, Kind::ascension, Kind::whitSunday,
            Kind::christmasDay, Kind::corpusChristi, Kind::assumption, Kind::allSaints,
            Kind::immaculateConception, Kind::saintJoseph, Kind::federalFastSunday}),
     kAlways},
    {24, kSwissNationalDay, From(1994)},
    // 25 Glarus: Näfelser Fahrt moves out of Holy Week
    {25,
     kNewYearEasterWhitsun | Kinds({Kind::christmasDay, Kind::boxingDay, Kind::allSaints,
                                    Kind::federalFastSunday, Kind::naefelsPilgrimageOutsideHolyWeek}),
     kAlways},
    {25, kSwissNationalDay, From(1994)},
    // 26 Zug: customary days left out
    {26,
     Kinds({Kind::newYear, Kind::easterSunday, Kind::goodFriday, Kind::ascension, Kind::whitSunday,
            Kind::christmasDay, Kind::corpusChristi, Kind::assumption, Kind::allSaints,
            Kind::immaculateConception, Kind::federalFastSunday}),
     kAlways},
    {26, kSwissNationalDay, From(1994)},
    // 27 Freiburg: the Catholic communes' list
    {27,
     Kinds({Kind::newYear, Kind::easterSunday, Kind::goodFriday, Kind::ascension, Kind::whitSunday,
            Kind::christmasDay, Kind::corpusChristi, Kind::assumption, Kind::allSaints,
            Kind::immaculateConception, Kind::federalFastSunday}),
     kAlways},
    {27, kSwissNationalDay, From(1994)},
    // 28 Solothurn: 1 May is only a half day
    {28,
     Kinds({Kind::newYear, Kind::easterSunday, Kind::goodFriday, Kind::ascension, Kind::whitSunday,
            Kind::christmasDay, Kind::corpusChristi, Kind::assumption, Kind::allSaints,
            Kind::federalFastSunday}),
     kAlways},
    {28, kSwissNationalDay, From(1994)},
    // 29 Basel-Stadt and Basel-Landschaft
    {29,
     kNewYearEasterWhitsun |
         Kinds({Kind::mayDay, Kind::christmasDay, Kind::boxingDay, Kind::federalFastSunday}),
     kAlways},
    {29, kSwissNationalDay, From(1994)},
    // 30 Schaffhausen: no 2 January
    {30,
     kNewYearEasterWhitsun | Kinds({Kind::mayDay, Kind::christmasDay, Kind::boxingDay, Kind::swissNationalDay,
                                    Kind::federalFastSunday}),
     kAlways},
    // 31 Appenzell Ausserrhoden
    {31, kNewYearEasterWhitsun | Kinds({Kind::christmasDay, Kind::federalFastSunday}), kAlways},
    {31, kBoxingDay, kAlways, Condition::christmasNotMondayOrFriday},
    {31, kSwissNationalDay, From(1994)},
    // 32 Appenzell Innerrhoden: Ruhetagsgesetz AI
    {32,
     kNewYearEasterWhitsun |
         Kinds({Kind::christmasDay, Kind::corpusChristi, Kind::assumption, Kind::allSaints,
                Kind::immaculateConception, Kind::saintMaurice, Kind::federalFastSunday}),
     kAlways},
    {32, kBoxingDay, kAlways, Condition::christmasNotMondayOrFriday},
    {32, kSwissNationalDay, From(1994)},
    // 33 St. Gallen: no 2 January
    {33,
     kNewYearEasterWhitsun |
         Kinds({Kind::christmasDay, Kind::boxingDay, Kind::allSaints, Kind::federalFastSunday}),
     kAlways},
    {33, kSwissNationalDay, From(1994)},
    // 34 Graubünden: Ruhetagsgesetz GR, Catholic days only by commune
    {34, kNewYearEasterWhitsun | Kinds({Kind::christmasDay, Kind::boxingDay, Kind::federalFastSunday}),
     kAlways},
    {34, kSwissNationalDay, From(1994)},
    // 35 Aargau: EG ArR, the canton-wide days only
    {35, kNewYearEasterWhitsun | Kinds({Kind::christmasDay, Kind::berchtoldsDay, Kind::federalFastSunday}),
     kAlways},
    {35, kBoxingDay, Until(2007), Condition::christmasNotMonday},
    {35, kBoxingDay, From(2008)},
    {35, kSwissNationalDay, From(1994)},
    // 36 Thurgau
    {36,
     kNewYearEasterWhitsun | Kinds({Kind::mayDay, Kind::christmasDay, Kind::boxingDay, Kind::swissNationalDay,
                                    Kind::berchtoldsDay, Kind::federalFastSunday}),
     kAlways},
    // 37 Ticino: Legge sui giorni festivi ufficiali, no Good Friday
    {37,
     Kinds({Kind::newYear, Kind::easterSunday, Kind::easterMonday, Kind::ascension, Kind::whitSunday,
            Kind::whitMonday, Kind::mayDay, Kind::christmasDay, Kind::boxingDay, Kind::epiphany,
            Kind::corpusChristi, Kind::assumption, Kind::allSaints, Kind::immaculateConception,
            Kind::swissNationalDay, Kind::saintJoseph, Kind::federalFastSunday, Kind::saintsPeterAndPaul}),
     kAlways},
    // 38 Vaud: the Monday after the fast, not Geneva's Thursday
    {38,
     kNewYearEasterWhitsun |
         Kinds({Kind::christmasDay, Kind::berchtoldsDay, Kind::federalFastSunday, Kind::federalFastMonday}),
     kAlways},
    {38, kSwissNationalDay, From(1994)},
    // 39 Valais: communal lists
    {39,
     Kinds({Kind::newYear, Kind::easterSunday, Kind::ascension, Kind::whitSunday, Kind::christmasDay,
            Kind::corpusChristi, Kind::assumption, Kind::allSaints, Kind::immaculateConception,
            Kind::saintJoseph, Kind::federalFastSunday}),
     kAlways},
    {39, kSwissNationalDay, From(1994)},
    // 40 Neuchâtel: RSN 941.02, the day after a Sunday holiday
    {40,
     Kinds({Kind::newYear, Kind::easterSunday, Kind::goodFriday, Kind::ascension, Kind::whitSunday,
            Kind::mayDay, Kind::christmasDay, Kind::neuchatelRepublicDay, Kind::federalFastSunday}),
     kAlways},
    {40, kBerchtoldsDay, kAlways, Condition::newYearOnSunday},
    {40, kBoxingDay, kAlways, Condition::christmasOnSunday},
    {40, kSwissNationalDay, From(1994)},
    // 41 Genève
    {41,
     kNewYearEasterWhitsun |
         Kinds({Kind::christmasDay, Kind::swissNationalDay, Kind::genevaRestorationDay, Kind::genevaFast}),
     kAlways},
    // 42 Jura
    {42,
     kNewYearEasterWhitsun |
         Kinds({Kind::mayDay, Kind::christmasDay, Kind::corpusChristi, Kind::assumption, Kind::allSaints,
                Kind::berchtoldsDay, Kind::juraPlebiscite, Kind::federalFastSunday}),
     kAlways},
    {42, kSwissNationalDay, From(1994)},

    // 43 Liechtenstein: Arbeitsgesetz Art. 18
    {43,
     Kinds({Kind::newYear, Kind::easterSunday, Kind::easterMonday, Kind::ascension, Kind::whitSunday,
            Kind::whitMonday, Kind::mayDay, Kind::christmasDay, Kind::boxingDay, Kind::epiphany,
            Kind::corpusChristi, Kind::assumption, Kind::allSaints, Kind::immaculateConception,
            Kind::nativityOfMary}),
     kAlways},
};

static_assert(RulesAreWellFormed(kRules, kKindCount),
              "rules must cover regions 1-43 in order, with kinds 1-38");

}  // namespace

RuleBook StatutoryRules() { return {kRules, kFirstVerifiedYear}; }

}  // namespace datumwerk
