/*
 * Finds holidays and customary days by the names people use and works out their dates. A constant
 * table, kRows, holds one row per day, and a NamedDay reads its row back through an index, row_,
 * so the order of the rows is also the order of listing. Lookups fold the given text and the
 * table's names the same way before comparing: NamedDayCalled wants a whole name, NamedDayMeanings
 * knows names shared by several days, and NamedDaysLike tolerates slips. Date and DateSpan both
 * branch on a row's Dating, so a change to a date rule has to reach both.
 */
#include <algorithm>
#include <array>
#include <numeric>
#include <string>

#include "calendar.h"
#include "internal/shifted_span.h"

namespace datumwerk {

namespace {

// Selects which field of a row gives the date: a catalogue kind, an offset from Easter or a fixed
// month-day. The last two have a function of their own and read none of these fields.
enum class Dating { kind, easter, fixed, sechselaeuten, knabenschiessen };

// Fields that the row's Dating doesn't use hold placeholders, so look at dating before reading
// kind, offset or fixed.
struct NamedDayRow {
  std::string_view name;
  Dating dating;
  Kind kind;                 // for Dating::kind
  int offset;                // days after Easter Sunday, for Dating::easter
  MonthDay fixed;            // for Dating::fixed
  std::string_view aliases;  // other names, separated by "|"
  // Counts the date itself, so 3 means the date and the two days after it.
  int days = 1;              // a run of days from the date on
};

constexpr NamedDayRow Holiday(std::string_view name, Kind kind, std::string_view aliases = {}) {
  return {name, Dating::kind, kind, 0, {}, aliases};
}
// The offset is negative before Easter: -46 is Ash Wednesday, 40 the day after Ascension. Only
// this helper can make a row longer than one day.
constexpr NamedDayRow AfterEaster(std::string_view name, int offset, std::string_view aliases = {},
                                  int days = 1) {
  return {name, Dating::easter, Kind::easterSunday, offset, {}, aliases, days};
}
// The kind is a placeholder here; Date and DateSpan read only the month-day.
constexpr NamedDayRow Fixed(std::string_view name, MonthDay day) {
  return {name, Dating::fixed, Kind::newYear, 0, day, {}};
}
constexpr NamedDayRow Custom(std::string_view name, Dating dating) {
  return {name, dating, Kind::newYear, 0, {}, {}};
}

// Through the year. The holidays keep the names people use for them, the
// catalogue's own spelling among the aliases where it differs.
constexpr std::array kRows = {
    Holiday("Neujahr", Kind::newYear, "Neujahrstag"),
    Holiday("Berchtoldstag", Kind::berchtoldsDay, "Berchtholdstag"),
    Holiday("Heilige 3 Könige", Kind::epiphany, "Heilige Drei Könige|Dreikönigstag|Epiphanias"),
    AfterEaster("Weiberfastnacht", -52),
    AfterEaster("Schmutziger Donnerstag", -52, "Schmotziger Donnerstag"),
    AfterEaster("Rosenmontag", -48),
    AfterEaster("Güdismontag", -48),
    AfterEaster("Faschingsdienstag", -47, "Fastnacht|Fasnachtsdienstag|Fastnachtsdienstag"),
    AfterEaster("Aschermittwoch", -46),
    // Monday to Wednesday after Invocavit.
    AfterEaster("Basler Fasnacht", -41, {}, 3),
    Holiday("Instauration de la République", Kind::neuchatelRepublicDay),
    Holiday("Internationaler Frauentag", Kind::womensDay, "Frauentag"),
    Holiday("Josephstag", Kind::saintJoseph, "Josefstag"),
    AfterEaster("Gründonnerstag", -3),
    Holiday("Karfreitag", Kind::goodFriday),
    AfterEaster("Karsamstag", -1),
    Holiday("Ostersonntag", Kind::easterSunday),
    Holiday("Ostermontag", Kind::easterMonday),
    Holiday("Näfelser Fahrt", Kind::naefelsPilgrimageOutsideHolyWeek, "Näfelserfahrt"),
    Custom("Sechseläuten", Dating::sechselaeuten),
    Holiday("1. Mai", Kind::mayDay, "Tag der Arbeit"),
    Holiday("Tag der Befreiung", Kind::liberationDay),
    Holiday("Himmelfahrt", Kind::ascension, "Christi Himmelfahrt|Auffahrt"),
    AfterEaster("Freitag nach Himmelfahrt", 40, "Freitag nach Christi Himmelfahrt|Freitag nach Auffahrt"),
    Holiday("Pfingstsonntag", Kind::whitSunday),
    Holiday("Pfingstmontag", Kind::whitMonday),
    AfterEaster("Pfingstdienstag", 51),
    Holiday("Fronleichnam", Kind::corpusChristi),
    AfterEaster("Freitag nach Fronleichnam", 61),
    Holiday("Jahrestag des Volksaufstandes 1953", Kind::uprisingDay1953),
    Holiday("Plébiscite jurassien", Kind::juraPlebiscite),
    Holiday("San Pietro", Kind::saintsPeterAndPaul, "Peter und Paul"),
    Holiday("Nationalfeiertag Schweiz", Kind::swissNationalDay, "Bundesfeier"),
    Holiday("Maria Himmelfahrt", Kind::assumption, "Mariä Himmelfahrt"),
    Holiday("Maria Geburt", Kind::nativityOfMary, "Mariä Geburt"),
    Holiday("Genfer Buß- und Bettag", Kind::genevaFast, "Jeûne genevois"),
    Custom("Knabenschiessen", Dating::knabenschiessen),
    Holiday("Schweizer Buß- und Bettag", Kind::federalFastSunday, "Eidgenössischer Bettag"),
    Holiday("Lundi du Jeûne fédéral", Kind::federalFastMonday, "Bettagsmontag"),
    Holiday("Weltkindertag", Kind::childrensDay),
    Holiday("Mauritiustag", Kind::saintMaurice),
    Holiday("Bruderklausenfest", Kind::brotherKlaus),
    Holiday("Tag der Deutschen Einheit", Kind::germanUnityDay),
    Holiday("Nationalfeiertag Österreich", Kind::austrianNationalDay),
    Holiday("Reformationstag", Kind::reformationDay),
    Holiday("Allerheiligen", Kind::allSaints, "Aller Heiligen"),
    Holiday("Buß- und Bettag", Kind::repentanceDay),
    Holiday("Maria Empfängnis", Kind::immaculateConception, "Mariä Empfängnis"),
    Fixed("Heiligabend", {12, 24}),
    Holiday("Weihnachtstag", Kind::christmasDay, "1. Weihnachtstag|Weihnachten|Christtag"),
    Holiday("Stephanstag", Kind::boxingDay, "2. Weihnachtstag|Stefanstag|Stefanitag"),
    Holiday("Restauration de la République", Kind::genevaRestorationDay),
    Fixed("Silvester", {12, 31}),
};

// Names that stand for several days: a message names each.
constexpr std::array<std::pair<std::string_view, std::array<std::string_view, 4>>, 1> kAmbiguous = {{
    {"Fasnacht", {"Schmutziger Donnerstag", "Güdismontag", "Faschingsdienstag", "Basler Fasnacht"}},
}};

// Zürich's spring festival: the third Monday of April, a week later when
// that is Easter Monday, a week earlier when it falls in Holy Week.
DayNumber Sechselaeuten(int year) {
  const DayNumber firstOfApril = DayNumberOf(year, 4, 1);
  // Days from 1 April to the first Monday, 0 to 6. Adding 7 before the remainder keeps a negative
  // difference out of it.
  const int toMonday =
      (static_cast<int>(Weekday::monday) - static_cast<int>(WeekdayOf(firstOfApril)) + 7) % 7;
  // Two weeks past the first Monday, so between 15 and 21 April.
  const DayNumber third = firstOfApril + toMonday + 14;
  const DayNumber easter = EasterSunday(year);
  // In 2025 the third Monday is 21 April and Easter the 20th, so the festival moves to 28 April.
  if (third == easter + 1) return third + 7;
  // Six days before Easter is the Monday of Holy Week. In 2019 that was 15 April, which gives 8
  // April.
  if (third == easter - 6) return third - 7;
  return third;
}

// Zürich's shooting festival: the Monday after the second Sunday of September.
DayNumber Knabenschiessen(int year) {
  const DayNumber firstOfSeptember = DayNumberOf(year, 9, 1);
  const int toSunday =
      (static_cast<int>(Weekday::sunday) - static_cast<int>(WeekdayOf(firstOfSeptember)) + 7) % 7;
  // Seven days lead from the first Sunday to the second and one more to the Monday. If 1 September
  // is a Sunday, the result is 9 September.
  return firstOfSeptember + toSunday + 8;
}

// Folded as NamedDayCalled compares: lower case, umlauts and accents as
// letters, spaces, dots and hyphens dropped. Other bytes stay, so that they
// match nothing.
std::string Folded(std::string_view text) {
  // Capitals need their own entries because the lower-casing below handles only A to Z. An entry
  // can be several bytes long, hence the prefix match and the removal by its size.
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 22> kLetters = {{
      {"ä", "ae"}, {"Ä", "ae"}, {"ö", "oe"}, {"Ö", "oe"}, {"ü", "ue"}, {"Ü", "ue"}, {"ß", "ss"}, {"é", "e"},
      {"É", "e"},  {"è", "e"},  {"ê", "e"},  {"à", "a"},  {"â", "a"},  {"ô", "o"},  {"û", "u"},  {"î", "i"},
      {"ç", "c"},  {"ë", "e"},  {"ï", "i"},  {"È", "e"},  {"Ê", "e"},  {"Â", "a"},
  }};
  std::string folded;
  while (!text.empty()) {
    const auto letter = std::find_if(kLetters.begin(), kLetters.end(),
                                     [&](const auto& pair) { return text.starts_with(pair.first); });
    if (letter != kLetters.end()) {
      folded += letter->second;
      text.remove_prefix(letter->first.size());
      continue;
    }
    const char c = text.front();
    text.remove_prefix(1);
    if (c == ' ' || c == '.' || c == '-' || c == '\t') continue;
    // With this step "Näfelser Fahrt" becomes "naefelserfahrt" and "1. Mai" becomes "1mai".
    folded += c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  }
  return folded;
}

// Every name of a row: its own, then its aliases.
template <typename Visit>
void ForEachName(const NamedDayRow& row, Visit visit) {
  visit(row.name);
  for (std::string_view rest = row.aliases; !rest.empty();) {
    const std::size_t bar = rest.find('|');
    visit(rest.substr(0, bar));
    // Skips the bar as well, or the next name would start with it. The last alias has no bar after
    // it, so the whole rest goes and the loop ends.
    rest.remove_prefix(bar == std::string_view::npos ? rest.size() : bar + 1);
  }
}

// Counts the insertions, deletions and replacements that turn a into b, keeping a single row of
// the usual table. After round i, row[j] is the distance between the first i bytes of a and the
// first j of b.
std::size_t EditDistance(std::string_view a, std::string_view b) {
  std::vector<std::size_t> row(b.size() + 1);
  std::iota(row.begin(), row.end(), std::size_t{0});
  for (std::size_t i = 1; i <= a.size(); ++i) {
    std::size_t diagonal = row[0];
    row[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      // The old row[j] is saved before it is overwritten, since the next column needs it as its
      // diagonal.
      const std::size_t above = row[j];
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
      diagonal = above;
    }
  }
  return row[b.size()];
}

}  // namespace

std::string_view NamedDay::Name() const { return kRows.at(row_).name; }

// Gives the first day of a run. For Basler Fasnacht in 2025, Easter on 20 April less 41 days is 10
// March.
DayNumber NamedDay::Date(int year) const {
  const NamedDayRow& row = kRows.at(row_);
  switch (row.dating) {
    case Dating::kind:
      return KindDate(row.kind, year);
    case Dating::easter:
      return KindDate(Kind::easterSunday, year) + row.offset;
    case Dating::fixed:
      return DayNumberOf(year, row.fixed.month, row.fixed.day);
    case Dating::sechselaeuten:
      return Sechselaeuten(year);
    case Dating::knabenschiessen:
      return Knabenschiessen(year);
  }
  throw std::logic_error("unknown dating");
}

int NamedDay::Days() const { return kRows.at(row_).days; }

// Earliest and latest month-day the day can fall on in any year, with a run's later days included.
MonthDaySpan NamedDay::DateSpan() const {
  const NamedDayRow& row = kRows.at(row_);
  switch (row.dating) {
    case Dating::kind:
      return KindDateSpan(row.kind);
    case Dating::easter: {
      const MonthDaySpan first = ShiftedSpan(KindDateSpan(Kind::easterSunday), row.offset);
      // The start comes from the first day and the end from the last: a three-day run moves the
      // end by two more days.
      return {first.first, ShiftedSpan(first, row.days - 1).last};
    }
    case Dating::fixed:
      return {row.fixed, row.fixed};
    case Dating::sechselaeuten:
      // The third Monday lies in 15 to 21 April; a week earlier reaches down to the 8th, a week
      // later up to the 28th.
      return {{4, 8}, {4, 28}};
    case Dating::knabenschiessen:
      // The second Sunday lies in 8 to 14 September, and the Monday follows it.
      return {{9, 9}, {9, 15}};
  }
  throw std::logic_error("unknown dating");
}

// Returns the first row with a matching name or alias, so a name given to two rows would only ever
// find the earlier one. "Fasnacht" finds nothing here and has to be asked of NamedDayMeanings,
// while "Fastnacht" is an alias of Faschingsdienstag.
std::optional<NamedDay> NamedDayCalled(std::string_view text) {
  const std::string folded = Folded(text);
  // Text made up only of spaces, dots and hyphens also ends here.
  if (folded.empty()) return std::nullopt;
  for (std::size_t i = 0; i < kRows.size(); ++i) {
    bool found = false;
    ForEachName(kRows[i], [&](std::string_view name) { found = found || Folded(name) == folded; });
    if (found) return NamedDay(i);
  }
  return std::nullopt;
}

// Empty unless the text is one of the ambiguous names. The returned names are rows' own names, so
// each can be passed to NamedDayCalled.
std::vector<std::string_view> NamedDayMeanings(std::string_view text) {
  const std::string folded = Folded(text);
  for (const auto& [name, meanings] : kAmbiguous)
    if (Folded(name) == folded) return {meanings.begin(), meanings.end()};
  return {};
}

// A name is close when a few letters differ, or when text starts it.
std::vector<std::string_view> NamedDaysLike(std::string_view text) {
  const std::string folded = Folded(text);
  std::vector<std::pair<std::size_t, std::string_view>> close;
  for (const NamedDayRow& row : kRows) {
    std::size_t best = std::string::npos;
    ForEachName(row, [&](std::string_view name) {
      const std::string candidate = Folded(name);
      // A beginning counts as one slip however much is missing: "pfingst" is 1 from
      // "pfingstsonntag", not 7. Under three letters it would fit too many names, so the edit
      // distance decides.
      const std::size_t distance =
          folded.size() >= 3 && candidate.starts_with(folded) ? 1 : EditDistance(folded, candidate);
      best = std::min(best, distance);
    });
    // Two slips are allowed up to 15 bytes of folded text only where a quarter of it is no more:
    // 12 bytes allow 3, 16 allow 4. The row's own name is kept even when an alias was the closer
    // one.
    if (best <= std::max<std::size_t>(2, folded.size() / 4)) close.emplace_back(best, row.name);
  }
  // Stable, so equally close names stay in the order of the year: "pfingst" gives Sunday, Monday,
  // then Tuesday.
  std::stable_sort(close.begin(), close.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<std::string_view> names;
  for (std::size_t i = 0; i < close.size() && i < 3; ++i) names.push_back(close[i].second);
  return names;
}

// One entry per row in table order, so days that share a date, such as the two at 52 days before
// Easter, both appear.
std::vector<NamedDay> AllNamedDays() {
  std::vector<NamedDay> days;
  for (std::size_t i = 0; i < kRows.size(); ++i) days.push_back(NamedDay(i));
  return days;
}

}  // namespace datumwerk
