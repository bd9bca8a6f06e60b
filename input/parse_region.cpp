#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>

#include "input.h"
#include "internal/digits.h"
#include "name_folding.h"

namespace datumwerk {

namespace {

// The order of lists and messages: the regions, then the places.
bool ByOrder(Area a, Area b) { return a.index() < b.index(); }

enum class FormKind {
  regionName,  // a region's catalogue name: its prefixes are what --region always took
  code,        // matched whole only
  other,       // a place's name, a name in another language, a short form, an ASCII spelling
};

struct Form {
  Area area;
  FormKind kind;
  std::string text;  // folded
};

void AddName(std::vector<Form>& forms, Area area, FormKind kind, std::string_view name) {
  const std::string folded = Folded(name);
  forms.push_back({area, kind, folded});
  for (std::string ascii : {AsciiExpanded(folded), AsciiStripped(folded)})
    if (ascii != folded) forms.push_back({area, FormKind::other, std::move(ascii)});
}

// "de-by" is also "by", "de-by-a" also "by-a"; "at-9" and "li-11" stay
// whole: a number alone is a region's.
void AddCode(std::vector<Form>& forms, Area area, std::string_view code) {
  const std::string folded = Folded(code);
  forms.push_back({area, FormKind::code, folded});
  if (folded.size() > 3 && folded[2] == '-' && (folded[3] < '0' || folded[3] > '9'))
    forms.push_back({area, FormKind::code, folded.substr(3)});
}

std::vector<Form> MakeForms() {
  std::vector<Form> forms;
  for (const Region region : kAllRegions) AddName(forms, region, FormKind::regionName, RegionName(region));
  for (const Place place : kAllPlaces) AddName(forms, place, FormKind::other, PlaceName(place));
  for (const AreaNaming& naming : AreaNamings()) {
    if (naming.use == NameUse::code) {
      AddCode(forms, naming.area, naming.text);
    } else {
      AddName(forms, naming.area, FormKind::other, naming.text);
    }
  }
  return forms;
}

const std::vector<Form>& Forms() {
  static const std::vector<Form> forms = MakeForms();
  return forms;
}

// The longest form, in bytes: a longer name is no name, nor close to one.
std::size_t LongestForm() {
  static const std::size_t longest =
      std::max_element(Forms().begin(), Forms().end(), [](const Form& a, const Form& b) {
        return a.text.size() < b.text.size();
      })->text.size();
  return longest;
}

bool StartsWordAt(std::string_view name, std::size_t i) {
  static constexpr std::string_view kSeparators = " -.(,";
  return i == 0 || kSeparators.find(name[i - 1]) != std::string_view::npos;
}

// A UTF-8 continuation byte: a prefix ending before one cuts a letter in two.
bool ContinuesLetter(std::string_view name, std::size_t i) {
  return i < name.size() && (static_cast<unsigned char>(name[i]) & 0xC0) == 0x80;
}

// A prefix starts on a letter or digit: " " or "(" alone must not pick the
// one name that has a word after such a character. Bytes from 0x80 begin
// the UTF-8 letters; the names hold no other non-ASCII characters.
bool StartsOnLetterOrDigit(std::string_view prefix) {
  const auto c = static_cast<unsigned char>(prefix.front());
  return (c >= 'a' && c <= 'z') || IsDigit(prefix.front()) || c >= 0x80;
}

bool EndsOnLetterOrDigit(std::string_view prefix) {
  const auto c = static_cast<unsigned char>(prefix.back());
  return (c >= 'a' && c <= 'z') || IsDigit(prefix.back()) || c >= 0x80;
}

// The name, or one of its words, begins with prefix.
bool MatchesPrefix(std::string_view name, std::string_view prefix) {
  if (!StartsOnLetterOrDigit(prefix)) return false;
  for (std::size_t i = 0; i + prefix.size() <= name.size(); ++i)
    if (StartsWordAt(name, i) && name.substr(i, prefix.size()) == prefix &&
        !ContinuesLetter(name, i + prefix.size()))
      return true;
  return false;
}

void AddOnce(std::vector<Area>& areas, Area area) {
  if (std::find(areas.begin(), areas.end(), area) == areas.end()) areas.push_back(area);
}

enum class Tier { exact, prefix, none };

struct Matches {
  Tier tier;
  std::vector<Area> areas;  // by Order
};

const CountryNaming* CountryNamed(const std::string& wanted) {
  for (const CountryNaming& country : CountryNamings())
    if (Folded(country.text) == wanted) return &country;
  return nullptr;
}

// Whole names and codes first, then prefixes of the regions' catalogue
// names (what --region has always taken, so they keep their meaning), then
// prefixes of every other name. The first step that finds any decides; a
// country's name or code stops before the prefixes.
Matches Match(const std::string& wanted) {
  std::vector<Area> areas;
  if (wanted.empty()) return {Tier::none, areas};
  const std::vector<Form>& forms = Forms();
  for (const Form& form : forms)
    if (form.text == wanted) AddOnce(areas, form.area);
  Tier tier = Tier::exact;
  for (const FormKind kind : {FormKind::regionName, FormKind::other}) {
    if (!areas.empty() || CountryNamed(wanted) != nullptr) break;
    tier = Tier::prefix;
    // Beyond the catalogue names, a prefix ends on a letter: "Bayern " is
    // no start of "Bayern ohne Mariä Himmelfahrt".
    if (kind == FormKind::other && !EndsOnLetterOrDigit(wanted)) break;
    for (const Form& form : forms)
      if (form.kind == kind && MatchesPrefix(form.text, wanted)) AddOnce(areas, form.area);
  }
  std::sort(areas.begin(), areas.end(), ByOrder);
  return {areas.empty() ? Tier::none : tier, areas};
}

std::string Wanted(std::string_view text) { return Folded(ComposedLatin(text)); }

// --- The closest names, for a name that matches none -------------------------

std::u32string CodePoints(std::string_view text) {
  std::u32string points;
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const std::size_t length = lead < 0xC0 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    char32_t point = length == 1 ? lead : lead & (0x7F >> length);
    std::size_t j = 1;
    for (; j < length && i + j < text.size(); ++j)
      point = (point << 6) | (static_cast<unsigned char>(text[i + j]) & 0x3F);
    points += point;
    i += j;
  }
  return points;
}

// Edits (insert, delete, replace, swap two neighbours) from a to b, row by
// row: three rows of b's length, whatever a's.
std::size_t Distance(const std::u32string& a, const std::u32string& b) {
  std::vector<std::size_t> beforeLast(b.size() + 1);
  std::vector<std::size_t> last(b.size() + 1);
  std::vector<std::size_t> row(b.size() + 1);
  for (std::size_t j = 0; j <= b.size(); ++j) last[j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    row[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const std::size_t replace = last[j - 1] + (a[i - 1] == b[j - 1] ? 0 : 1);
      row[j] = std::min({last[j] + 1, row[j - 1] + 1, replace});
      if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
        row[j] = std::min(row[j], beforeLast[j - 2] + 1);
    }
    std::swap(beforeLast, last);
    std::swap(last, row);
  }
  return last[b.size()];
}

// The name and each of its words, but not the words that many names share.
std::vector<std::u32string> Comparable(const std::string& form) {
  static constexpr std::string_view kShared[] = {"kanton", "canton", "cantone", "du",  "de",
                                                 "del",    "stadt",  "land",    "mit", "ohne"};
  std::vector<std::u32string> parts = {CodePoints(form)};
  std::size_t start = 0;
  for (std::size_t i = 0; i <= form.size(); ++i) {
    if (i < form.size() && std::string_view(" -.(),").find(form[i]) == std::string_view::npos) continue;
    const std::string_view word = std::string_view(form).substr(start, i - start);
    if (!word.empty() && word.size() < form.size() &&
        std::find(std::begin(kShared), std::end(kShared), word) == std::end(kShared))
      parts.push_back(CodePoints(word));
    start = i + 1;
  }
  return parts;
}

constexpr std::size_t kMostSuggestions = 3;

// Suggestions stay within one country. At equal distance Liechtenstein and
// Austria go first: a town of theirs is as close to some canton's name or
// code as to their own few names, and a canton is never its answer.
int CountryRank(Area area) {
  const int region = area.region().number();
  if (region == kRegionCount) return 0;  // Liechtenstein
  if (region == 17) return 1;            // Österreich
  return region < 17 ? 2 : 3;            // the German states before the cantons, as listed
}

// The areas of one country whose names come closest to wanted, fewest edits
// first; none when even the closest needs edits in more than half of what
// was typed.
std::vector<Area> Closest(const std::string& wanted) {
  const std::u32string typed = CodePoints(wanted);
  std::vector<std::pair<std::size_t, Area>> best;  // fewest edits per area
  for (const Form& form : Forms()) {
    std::size_t edits = SIZE_MAX;
    for (const std::u32string& part : Comparable(form.text)) edits = std::min(edits, Distance(typed, part));
    const auto known =
        std::find_if(best.begin(), best.end(), [&](const auto& b) { return b.second == form.area; });
    if (known == best.end()) {
      best.emplace_back(edits, form.area);
    } else {
      known->first = std::min(known->first, edits);
    }
  }
  std::stable_sort(best.begin(), best.end(), [](const auto& a, const auto& b) {
    return a.first != b.first ? a.first < b.first : ByOrder(a.second, b.second);
  });
  std::vector<Area> closest;
  if (best.empty() || 2 * best.front().first > typed.size()) return closest;
  const std::size_t fewest = best.front().first;
  int country = CountryRank(best.front().second);
  for (const auto& [edits, area] : best)
    if (edits == fewest) country = std::min(country, CountryRank(area));
  for (const auto& [edits, area] : best)
    if (closest.size() < kMostSuggestions && edits == fewest && CountryRank(area) == country)
      closest.push_back(area);
  return closest;
}

// --- Messages -------------------------------------------------------------------

std::string Listed(const std::vector<Area>& areas, bool withCodes) {
  std::string list;
  for (const Area area : areas) {
    if (!list.empty()) list += ", ";
    list += AreaName(area);
    if (withCodes) list += " (" + std::string(AreaCode(area)) + ")";
  }
  return list;
}

Parsed<Area> Failure(std::string message) { return {std::nullopt, std::move(message)}; }

}  // namespace

std::vector<Area> AreaCandidates(std::string_view text) { return Match(Wanted(text)).areas; }

Parsed<Area> ParseArea(std::string_view text) {
  if (AllDigits(text)) {
    const int region = DigitsValue(text, kRegionCount + 1);
    if (region >= 1 && region <= kRegionCount) return {Region(region), {}};
    return Failure("Die Region " + Quoted(text) + " gibt es nicht: die Nummern gehen von 1 bis " +
                   NumberText(kRegionCount));
  }
  const std::string wanted = Wanted(text);
  const auto unknown = [text] {
    return "Unbekannte Region " + Quoted(text) + ": erwartet eine Nummer von 1 bis " +
           NumberText(kRegionCount) + ", einen Namen oder einen Code wie DE-BY";
  };
  if (wanted.size() > LongestForm()) return Failure(unknown());
  const Matches matches = Match(wanted);
  if (matches.areas.size() == 1) return {matches.areas.front(), {}};
  if (matches.tier != Tier::none)
    return Failure("Die Region " + Quoted(text) +
                   " ist mehrdeutig: " + Listed(matches.areas, matches.tier == Tier::exact));
  if (const CountryNaming* country = CountryNamed(wanted)) {
    return Failure(Quoted(text) + " ist ein Land: bitte " + std::string(country->parts) + " nennen, etwa " +
                   std::string(AreaCode(country->example)) + " oder " +
                   std::string(AreaName(country->example)));
  }
  if (const std::vector<Area> closest = Closest(wanted); !closest.empty())
    return Failure(unknown() + "; am ähnlichsten: " + Listed(closest, true));
  return Failure(unknown());
}

Parsed<Region> ParseRegion(std::string_view text) {
  const Parsed<Area> area = ParseArea(text);
  if (!area.value) return {std::nullopt, area.error};
  if (area.value->place())
    return {std::nullopt, "Der Ort " + Quoted(text) + " geht hier nicht: erwartet eine der " +
                              NumberText(kRegionCount) + " Regionen"};
  return {area.value->region(), {}};
}

Parsed<std::vector<Area>> ParseAreas(std::string_view text, std::string_view option) {
  std::vector<Area> areas;
  for (std::string_view rest = text;;) {
    const std::size_t comma = rest.find(',');
    std::string_view item = rest.substr(0, comma);
    while (!item.empty() && item.front() == ' ') item.remove_prefix(1);
    while (!item.empty() && item.back() == ' ') item.remove_suffix(1);
    if (item.empty())
      return {std::nullopt,
              "Die Liste " + Quoted(text) + " von " + std::string(option) +
                  " hat einen leeren Eintrag: erwartet Regionen und Orte, durch Kommas getrennt"};
    const Parsed<Area> area = ParseArea(item);
    if (!area.value) return {std::nullopt, area.error};
    areas.push_back(*area.value);
    if (comma == std::string_view::npos) break;
    rest.remove_prefix(comma + 1);
  }
  // As the result list orders them: regions by number, a place right below its own.
  const auto listed = [](Area area) {
    return std::pair(area.region().number(), area.place() ? area.place()->number() : 0);
  };
  std::sort(areas.begin(), areas.end(), [&](Area a, Area b) { return listed(a) < listed(b); });
  areas.erase(std::unique(areas.begin(), areas.end()), areas.end());
  return {std::move(areas), {}};
}

}  // namespace datumwerk
