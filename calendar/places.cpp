#include <array>

#include "internal/observance_rules.h"

namespace datumwerk {

namespace {

// Codes in area_names.cpp, sources in docs/rule-sets.md.
constexpr std::array<std::string_view, kPlaceCount> kPlaceNames = {
    "Augsburg",
    "Bayern ohne Mariä Himmelfahrt",
    "Thüringen mit Fronleichnam",
    "Sachsen mit Fronleichnam",
    "Bezirke Laufenburg und Muri",
    "Freiburgs reformierte Gemeinden",
    "Bucheggberg",
    "Cressier und Le Landeron",
};

constexpr PlaceRule kPlaceRules[] = {
    // Augsburg: BayFTG Art. 1 Abs. 2, the peace festival held since 1650
    {1, Kinds({Kind::augsburgPeaceFestival}), 0, {1650, kLastYear}},
    // Bayern's municipalities without a Catholic majority: BayFTG Art. 1 Abs. 1 Nr. 2
    {2, 0, Kinds({Kind::assumption}), {kFirstYear, kLastYear}},
    // Thüringen's Catholic municipalities: ThürFtG § 2 Abs. 2
    {3, Kinds({Kind::corpusChristi}), 0, {kFirstYear, kLastYear}},
    // Sachsen's Sorbian Catholic municipalities: SächsSFG § 1 with its ordinance
    {4, Kinds({Kind::corpusChristi}), 0, {kFirstYear, kLastYear}},
    // Aargau's districts Laufenburg and Muri and six communes of Rheinfelden's:
    // EG ArR § 6 gives them the Catholic days in place of four of the canton's
    {5,
     Kinds({Kind::corpusChristi, Kind::assumption, Kind::allSaints, Kind::immaculateConception}),
     Kinds({Kind::berchtoldsDay, Kind::easterMonday, Kind::whitMonday, Kind::boxingDay}),
     {kFirstYear, kLastYear}},
    // Freiburg's Reformed communes keep these in place of the Catholic days
    {6,
     Kinds({Kind::berchtoldsDay, Kind::easterMonday, Kind::whitMonday, Kind::boxingDay}),
     Kinds({Kind::corpusChristi, Kind::assumption, Kind::allSaints, Kind::immaculateConception}),
     {kFirstYear, kLastYear}},
    // Solothurn's Bezirk Bucheggberg, Reformed: the canton's Catholic days are not kept there
    {7, 0, Kinds({Kind::corpusChristi, Kind::assumption, Kind::allSaints}), {kFirstYear, kLastYear}},
    // Cressier and Le Landeron: RSN 941.02 art. 3 al. 2, a regional Fête-Dieu
    {8, Kinds({Kind::corpusChristi}), 0, {kFirstYear, kLastYear}},
};

constexpr bool PlaceRulesAreWellFormed() {
  int previous = 1;
  for (const PlaceRule& rule : kPlaceRules) {
    if (rule.place < previous || rule.place > previous + 1 || (rule.added & rule.dropped) != 0) return false;
    if (rule.years.first > rule.years.last) return false;
    previous = rule.place;
  }
  return previous == kPlaceCount;
}
static_assert(PlaceRulesAreWellFormed(), "place rules must cover every place in order");

}  // namespace

std::string_view PlaceName(Place place) noexcept { return kPlaceNames[place.index()]; }

std::span<const PlaceRule> PlaceRules() { return kPlaceRules; }

}  // namespace datumwerk
