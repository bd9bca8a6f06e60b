/*
 * Holds the codes and names by which regions and places can be called, and a second table of
 * country names that stand for no single region. The naming table is grouped by area, with the
 * code first in each group; a check at compile time enforces this order, and an index built from
 * it lets AreaCode find a code without searching. Everything is constant data, so the functions at
 * the end just hand out views of it, need no setup and can be called at any time.
 */
#include <algorithm>
#include <array>

#include "calendar.h"

namespace datumwerk {

namespace {

// These helpers fix the use of a name, so that a row of the table shows its language at a glance.
// The texts are string literals and live as long as the program, which is why views of them can be
// handed out freely.
constexpr AreaNaming Code(Area area, std::string_view code) { return {area, NameUse::code, code}; }
constexpr AreaNaming German(Area area, std::string_view name) { return {area, NameUse::german, name}; }
constexpr AreaNaming French(Area area, std::string_view name) { return {area, NameUse::french, name}; }
constexpr AreaNaming Italian(Area area, std::string_view name) { return {area, NameUse::italian, name}; }
constexpr AreaNaming Romansh(Area area, std::string_view name) { return {area, NameUse::romansh, name}; }
constexpr AreaNaming English(Area area, std::string_view name) { return {area, NameUse::english, name}; }
constexpr AreaNaming Short(Area area, std::string_view name) { return {area, NameUse::shortForm, name}; }

// Short forms for the table below, which uses R(1) to R(43) and P(1) to P(8). Both convert to
// Area, whose index counts the regions first and then the places: R(1) is 0, R(43) is 42, P(1) is
// 43 and P(8) is 50.
constexpr Region R(int number) { return Region(number); }
constexpr Place P(int number) { return Place(number); }

// ISO 3166-2 codes; the cantons' names in their four languages where they
// differ from the catalogue's, English names where they are common. A name
// written the same in two languages is listed once.
constexpr AreaNaming kNamings[] = {
    Code(R(1), "DE-BW"),
    Short(R(1), "BaWü"),
    Code(R(2), "DE-BY"),
    English(R(2), "Bavaria"),
    Code(R(3), "DE-BE"),
    Code(R(4), "DE-BB"),
    Code(R(5), "DE-HB"),
    Code(R(6), "DE-HH"),
    Code(R(7), "DE-HE"),
    English(R(7), "Hesse"),
    Code(R(8), "DE-MV"),
    English(R(8), "Mecklenburg-Western Pomerania"),
    Short(R(8), "Meck-Pomm"),
    Code(R(9), "DE-NI"),
    English(R(9), "Lower Saxony"),
    Code(R(10), "DE-NW"),
    Short(R(10), "NRW"),
    English(R(10), "North Rhine-Westphalia"),
    Code(R(11), "DE-RP"),
    Short(R(11), "RLP"),
    English(R(11), "Rhineland-Palatinate"),
    Code(R(12), "DE-SL"),
    Code(R(13), "DE-SN"),
    English(R(13), "Saxony"),
    Code(R(14), "DE-ST"),
    English(R(14), "Saxony-Anhalt"),
    Code(R(15), "DE-SH"),
    Code(R(16), "DE-TH"),
    English(R(16), "Thuringia"),
    Code(R(17), "AT"),
    English(R(17), "Austria"),
    Code(R(18), "CH-ZH"),
    German(R(18), "Zürich"),
    French(R(18), "Zurich"),
    Italian(R(18), "Zurigo"),
    Romansh(R(18), "Turitg"),
    Code(R(19), "CH-BE"),
    German(R(19), "Bern"),
    French(R(19), "Berne"),
    Italian(R(19), "Berna"),
    Code(R(20), "CH-LU"),
    German(R(20), "Luzern"),
    French(R(20), "Lucerne"),
    Italian(R(20), "Lucerna"),
    Code(R(21), "CH-UR"),
    German(R(21), "Uri"),
    Code(R(22), "CH-SZ"),
    German(R(22), "Schwyz"),
    French(R(22), "Schwytz"),
    Italian(R(22), "Svitto"),
    Romansh(R(22), "Sviz"),
    Code(R(23), "CH-OW"),
    German(R(23), "Obwalden"),
    French(R(23), "Obwald"),
    Italian(R(23), "Obvaldo"),
    Romansh(R(23), "Sursilvania"),
    Code(R(24), "CH-NW"),
    German(R(24), "Nidwalden"),
    French(R(24), "Nidwald"),
    Italian(R(24), "Nidvaldo"),
    Romansh(R(24), "Sutsilvania"),
    Code(R(25), "CH-GL"),
    German(R(25), "Glarus"),
    French(R(25), "Glaris"),
    Italian(R(25), "Glarona"),
    Romansh(R(25), "Glaruna"),
    Code(R(26), "CH-ZG"),
    German(R(26), "Zug"),
    French(R(26), "Zoug"),
    Italian(R(26), "Zugo"),
    Code(R(27), "CH-FR"),
    German(R(27), "Freiburg"),
    French(R(27), "Fribourg"),
    Italian(R(27), "Friburgo"),
    Romansh(R(27), "Friburg"),
    // A commune of the canton; its namesake in Neuchâtel is a place of its own.
    French(R(27), "Cressier"),
    French(R(27), "Cressier FR"),
    Code(R(28), "CH-SO"),
    German(R(28), "Solothurn"),
    French(R(28), "Soleure"),
    Italian(R(28), "Soletta"),
    Romansh(R(28), "Soloturn"),
    // One region for both half-cantons: both codes name it.
    Code(R(29), "CH-BS"),
    Code(R(29), "CH-BL"),
    German(R(29), "Basel"),
    German(R(29), "Basel-Stadt"),
    German(R(29), "Basel-Landschaft"),
    Short(R(29), "Baselland"),
    French(R(29), "Bâle"),
    French(R(29), "Bâle-Ville"),
    French(R(29), "Bâle-Campagne"),
    Italian(R(29), "Basilea"),
    Italian(R(29), "Basilea Città"),
    Italian(R(29), "Basilea Campagna"),
    Romansh(R(29), "Basilea-Citad"),
    Romansh(R(29), "Basilea-Champagna"),
    English(R(29), "Basel-City"),
    English(R(29), "Basel-Country"),
    Code(R(30), "CH-SH"),
    German(R(30), "Schaffhausen"),
    French(R(30), "Schaffhouse"),
    Italian(R(30), "Sciaffusa"),
    Romansh(R(30), "Schaffusa"),
    Code(R(31), "CH-AR"),
    German(R(31), "Appenzell Ausserrhoden"),
    French(R(31), "Appenzell Rhodes-Extérieures"),
    Italian(R(31), "Appenzello Esterno"),
    Romansh(R(31), "Appenzell Dadora"),
    English(R(31), "Appenzell Outer Rhodes"),
    Code(R(32), "CH-AI"),
    German(R(32), "Appenzell Innerrhoden"),
    French(R(32), "Appenzell Rhodes-Intérieures"),
    Italian(R(32), "Appenzello Interno"),
    Romansh(R(32), "Appenzell Dadens"),
    English(R(32), "Appenzell Inner Rhodes"),
    Code(R(33), "CH-SG"),
    German(R(33), "St. Gallen"),
    German(R(33), "Sankt Gallen"),
    French(R(33), "Saint-Gall"),
    Italian(R(33), "San Gallo"),
    Romansh(R(33), "Son Gagl"),
    Code(R(34), "CH-GR"),
    German(R(34), "Graubünden"),
    French(R(34), "Grisons"),
    Italian(R(34), "Grigioni"),
    Romansh(R(34), "Grischun"),
    Code(R(35), "CH-AG"),
    German(R(35), "Aargau"),
    French(R(35), "Argovie"),
    Italian(R(35), "Argovia"),
    Code(R(36), "CH-TG"),
    German(R(36), "Thurgau"),
    French(R(36), "Thurgovie"),
    Italian(R(36), "Turgovia"),
    Code(R(37), "CH-TI"),
    German(R(37), "Tessin"),
    Italian(R(37), "Ticino"),
    Code(R(38), "CH-VD"),
    German(R(38), "Waadt"),
    French(R(38), "Vaud"),
    Romansh(R(38), "Vad"),
    Code(R(39), "CH-VS"),
    German(R(39), "Wallis"),
    French(R(39), "Valais"),
    Italian(R(39), "Vallese"),
    Romansh(R(39), "Vallais"),
    Code(R(40), "CH-NE"),
    German(R(40), "Neuenburg"),
    French(R(40), "Neuchâtel"),
    Code(R(41), "CH-GE"),
    German(R(41), "Genf"),
    French(R(41), "Genève"),
    Italian(R(41), "Ginevra"),
    Romansh(R(41), "Genevra"),
    English(R(41), "Geneva"),
    Code(R(42), "CH-JU"),
    German(R(42), "Jura"),
    Italian(R(42), "Giura"),
    Code(R(43), "LI"),
    Code(R(43), "FL"),  // the country's own code, on its cars and in its postcodes
    German(R(43), "Fürstentum Liechtenstein"),
    Code(P(1), "DE-BY-A"),
    German(P(1), "Stadt Augsburg"),
    Code(P(2), "DE-BY-OMH"),
    Code(P(3), "DE-TH-MFL"),
    Code(P(4), "DE-SN-MFL"),
    // The districts and communes of EG ArR § 6 lit. d and e; Laufenburg and
    // Muri also name towns elsewhere, so both have the canton's suffix too.
    Code(P(5), "CH-AG-KATH"),
    German(P(5), "Laufenburg"),
    German(P(5), "Laufenburg AG"),
    German(P(5), "Muri"),
    German(P(5), "Muri AG"),
    German(P(5), "Hellikon"),
    German(P(5), "Mumpf"),
    German(P(5), "Obermumpf"),
    German(P(5), "Schupfart"),
    German(P(5), "Stein AG"),
    German(P(5), "Wegenstetten"),
    // The Reformed communes and localities of the canton's list.
    Code(P(6), "CH-FR-REF"),
    German(P(6), "Murten"),
    French(P(6), "Morat"),
    German(P(6), "Kerzers"),
    French(P(6), "Chiètres"),
    German(P(6), "Fräschels"),
    French(P(6), "Frasses"),
    German(P(6), "Ried bei Kerzers"),
    German(P(6), "Muntelier"),
    German(P(6), "Merlach"),
    French(P(6), "Meyriez"),
    German(P(6), "Greng"),
    French(P(6), "Mont-Vully"),
    German(P(6), "Ulmiz"),
    German(P(6), "Flamatt"),
    German(P(6), "Sensebrügg"),
    Code(P(7), "CH-SO-BUC"),
    Code(P(8), "CH-NE-FD"),
    French(P(8), "Cressier"),
    French(P(8), "Cressier NE"),
    French(P(8), "Le Landeron"),
};

// AreaCode reads the first row of each area, so every area starts with its code.
constexpr bool EachAreaOpensWithItsCode() {
  // The index that the next new area must have. R(1) opens with index 0 and raises it to 1, its
  // second row is skipped, and R(2) then has to open with 1. A row of R(1) placed after R(2) would
  // come with 0 where 2 is due, and fail.
  std::size_t next = 0;
  for (std::size_t i = 0; i < std::size(kNamings); ++i) {
    const std::size_t order = kNamings[i].area.index();
    // Further rows of the same area are not checked, so a second code is allowed, as with CH-BL
    // after CH-BS. The test for i > 0 keeps the first row from looking at a row before the table.
    if (i > 0 && order == kNamings[i - 1].area.index()) continue;
    if (order != next || kNamings[i].use != NameUse::code) return false;
    ++next;
  }
  // Catches areas missing at the end of the table, which the loop cannot notice: without P(8) it
  // would finish with next at 50 instead of 51.
  return next == kAreaCount;
}
// A misplaced row stops the build instead of giving a wrong code at run time. It also guarantees
// that kCodeRows gets an entry for each area; one without rows would keep the 0 it starts with and
// so borrow the code of R(1).
static_assert(EachAreaOpensWithItsCode(), "every region, then every place, in order, its code first");

// For each area's index the number of its first row in kNamings, worked out at compile time.
constexpr std::array<std::size_t, kAreaCount> kCodeRows = [] {
  std::array<std::size_t, kAreaCount> rows{};
  // Runs backwards, so that the first row of an area is written last and stays: for R(43) the row
  // of "FL" is stored first and then replaced by that of "LI". The condition compares before it
  // decrements, so the unsigned i goes from the last row down to 0 inside the loop without
  // wrapping there.
  for (std::size_t i = std::size(kNamings); i-- > 0;) rows[kNamings[i].area.index()] = i;
  return rows;
}();

// Countries that are divided into several regions, in several spellings. Each row adds a German
// phrase, in the accusative, for the kind of area to name instead, and one region of that country
// as an example, Bavaria or Zürich; the rows of one country agree in both. Austria and
// Liechtenstein are not here because each is a single region, with its names in kNamings.
constexpr CountryNaming kCountries[] = {
    {"DE", "ein Bundesland", R(2)},         {"Deutschland", "ein Bundesland", R(2)},
    {"Germany", "ein Bundesland", R(2)},    {"Allemagne", "ein Bundesland", R(2)},
    {"Germania", "ein Bundesland", R(2)},   {"CH", "einen Kanton", R(18)},
    {"Schweiz", "einen Kanton", R(18)},     {"Suisse", "einen Kanton", R(18)},
    {"Svizzera", "einen Kanton", R(18)},    {"Svizra", "einen Kanton", R(18)},
    {"Switzerland", "einen Kanton", R(18)},
};

}  // namespace

// One lookup in each of two arrays, with no check of the index. Where an area has several codes
// the first is given: "CH-BS" for R(29), "LI" for R(43).
std::string_view AreaCode(Area area) noexcept { return kNamings[kCodeRows[area.index()]].text; }

// A text can occur under more than one area: "Cressier" belongs to both R(27) and P(8). A search
// that stops at the first match would therefore miss the second area.
std::span<const AreaNaming> AreaNamings() noexcept { return kNamings; }

// Kept apart from AreaNamings, so a search through the areas alone does not find "Schweiz" or
// "DE".
std::span<const CountryNaming> CountryNamings() noexcept { return kCountries; }

}  // namespace datumwerk
