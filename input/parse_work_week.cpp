/*
 * Reads a list such as "Mo-Mi, Fr" into a set of weekdays. Each item between commas is a day or a
 * range of two days, and its days are added to the same week, so overlaps do no harm. The first
 * bad item ends the reading with an error, and no partial week is returned.
 */
#include <array>
#include <optional>
#include <string>

#include "input.h"

namespace datumwerk {

namespace {

struct DayName {
  std::string_view abbreviation;
  std::string_view name;
  Weekday weekday;
};

constexpr std::array<DayName, 7> kDayNames = {{
    {"mo", "montag", Weekday::monday},
    {"di", "dienstag", Weekday::tuesday},
    {"mi", "mittwoch", Weekday::wednesday},
    {"do", "donnerstag", Weekday::thursday},
    {"fr", "freitag", Weekday::friday},
    {"sa", "samstag", Weekday::saturday},
    {"so", "sonntag", Weekday::sunday},
}};

std::string_view Trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

std::optional<Weekday> DayNamed(std::string_view text) {
  std::string folded(Trimmed(text));
  for (char& c : folded)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  for (const DayName& day : kDayNames)
    if (folded == day.abbreviation || folded == day.name) return day.weekday;
  return std::nullopt;
}

// Counts on weekdays numbered 1 to 7 from Monday: Sunday gives 7 % 7 + 1 = 1.
Weekday NextDay(Weekday day) { return static_cast<Weekday>(static_cast<int>(day) % 7 + 1); }

}  // namespace

Parsed<WorkWeek> ParseWorkWeek(std::string_view text) {
  const auto failure = [&](const std::string& what, std::string_view hint = "") {
    return Parsed<WorkWeek>{std::nullopt, what + " in der Arbeitswoche " + Quoted(text) + std::string(hint)};
  };
  if (Trimmed(text).empty()) return {std::nullopt, "Die Arbeitswoche " + Quoted(text) + " ist leer"};
  WorkWeek week = WorkWeek::None();
  std::string_view rest = text;
  while (true) {
    const std::size_t comma = rest.find(',');
    const std::string_view item = rest.substr(0, comma);
    // Also catches a trailing comma: "Mo," leaves an empty rest for the next round.
    if (Trimmed(item).empty()) return failure("Leerer Eintrag");
    const std::size_t dash = item.find('-');
    const std::string_view firstText = item.substr(0, dash);
    // A single day becomes a range that starts and ends on itself.
    const std::string_view lastText = dash == std::string_view::npos ? firstText : item.substr(dash + 1);
    // The split is at the first dash, so "Mo-Di-Mi" leaves "Di-Mi" as the end and is refused here.
    if (Trimmed(firstText).empty() || Trimmed(lastText).empty() ||
        lastText.find('-') != std::string_view::npos)
      return failure("Unvollständiger Bereich " + Quoted(item));
    const std::optional<Weekday> first = DayNamed(firstText);
    const std::optional<Weekday> last = DayNamed(lastText);
    if (!first || !last)
      return failure("Unbekannter Wochentag " + Quoted(Trimmed(first ? lastText : firstText)),
                     ": erwartet Mo, Di, Mi, Do, Fr, Sa, So oder die vollen Namen");
    // A range runs forward through the week and may wrap past Sunday.
    for (Weekday day = *first;; day = NextDay(day)) {
      week = week.With(day);
      // Tested after adding, so the last day is included and "Mo-Mo" is just Monday; "Sa-Mo" adds
      // Saturday, Sunday and Monday.
      if (day == *last) break;
    }
    if (comma == std::string_view::npos) return {week, {}};
    rest.remove_prefix(comma + 1);
  }
}

}  // namespace datumwerk
