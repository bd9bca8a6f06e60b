/*
 * Gives the display names of regions from a fixed table, and of areas by choosing between the
 * place's name and the region's.
 */
#include <array>

#include "calendar.h"

namespace datumwerk {

namespace {

// Position is the key: reordering the rows renames regions. Leaving a row out still compiles,
// shifts the names after it and makes the last one empty.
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

}  // namespace

// The view points at constant text, so it stays valid for the whole run.
std::string_view RegionName(Region region) noexcept { return kRegionNames[region.index()]; }

// The place's name stands alone, without its region.
std::string_view AreaName(Area area) noexcept {
  return area.place() ? PlaceName(*area.place()) : RegionName(area.region());
}

}  // namespace datumwerk
