// Internal to the calendar library: the law of the 25 cantons and
// Liechtenstein, kept by both rule sets. The statutory set reads it from its
// first verified year on, the classic set in every year (ClassicReading).
#pragma once

#include <array>
#include <cstddef>

#include "observance_rules.h"

namespace datumwerk::swiss_law {

inline constexpr Years kAlways{kFirstVerifiedYear, kLastYear};
constexpr Years From(int year) { return {year, kLastYear}; }
constexpr Years Until(int year) { return {kFirstVerifiedYear, year}; }

inline constexpr KindSet kSwissNationalDay = Kinds({Kind::swissNationalDay});
inline constexpr KindSet kBoxingDay = Kinds({Kind::boxingDay});
inline constexpr KindSet kBerchtoldsDay = Kinds({Kind::berchtoldsDay});

// Regions 18 to 43, grouped by region; a region may have several rules for one kind.
inline constexpr ObservanceRule kRules[] = {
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

constexpr bool StartInTheFirstVerifiedYearOrLater() {
  for (const ObservanceRule& rule : kRules)
    if (rule.years.first < kFirstVerifiedYear) return false;
  return true;
}
static_assert(StartInTheFirstVerifiedYearOrLater(), "earlier years read the first verified year's rules");

// The classic set keeps the law in every year: a rule from the first verified
// year holds in all years before it, as the statutory set reads them, so both
// give the same days in every year. Glarus's pilgrimage keeps the classic
// catalogue's name; its date is the same.
constexpr std::array<ObservanceRule, std::size(kRules)> ClassicReading() {
  std::array<ObservanceRule, std::size(kRules)> read{};
  for (std::size_t i = 0; i < read.size(); ++i) {
    read[i] = kRules[i];
    if (read[i].years.first == kFirstVerifiedYear) read[i].years.first = kFirstYear;
    const KindSet naefels = KindBit(Kind::naefelsPilgrimageOutsideHolyWeek);
    if ((read[i].kinds & naefels) != 0)
      read[i].kinds = (read[i].kinds & ~naefels) | KindBit(Kind::naefelsPilgrimage);
  }
  return read;
}

}  // namespace datumwerk::swiss_law
