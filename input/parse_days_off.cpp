#include <istream>
#include <string>

#include "input.h"

namespace datumwerk {

namespace {

std::string_view Trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// One date, or a range VON..BIS; ".." never occurs inside a date or a serial.
Parsed<DayRange> ParseDayRange(std::string_view text) {
  const std::size_t dots = text.find("..");
  const Parsed<DayNumber> first = ParseDate(Trimmed(text.substr(0, dots)));
  if (!first.value) return {std::nullopt, first.error};
  if (dots == std::string_view::npos) return {DayRange{*first.value, *first.value}, {}};
  const Parsed<DayNumber> last = ParseDate(Trimmed(text.substr(dots + 2)));
  if (!last.value) return {std::nullopt, last.error};
  if (*last.value < *first.value)
    return {std::nullopt, "Der Bereich " + Quoted(text) + " endet vor seinem Anfang"};
  return {DayRange{*first.value, *last.value}, {}};
}

}  // namespace

Parsed<std::vector<DayRange>> ParseDaysOff(std::string_view text) {
  std::vector<DayRange> ranges;
  for (std::string_view rest = text;;) {
    const std::size_t comma = rest.find(',');
    const std::string_view item = Trimmed(rest.substr(0, comma));
    if (item.empty()) return {std::nullopt, "--frei: Leerer Eintrag in " + Quoted(text)};
    const Parsed<DayRange> range = ParseDayRange(item);
    if (!range.value) return {std::nullopt, "--frei: " + range.error};
    ranges.push_back(*range.value);
    if (comma == std::string_view::npos) return {std::move(ranges), {}};
    rest.remove_prefix(comma + 1);
  }
}

Parsed<std::vector<DayRange>> ParseDaysOffFile(std::string_view content, std::string_view name) {
  if (content.starts_with("\xFF\xFE") || content.starts_with("\xFE\xFF") ||
      content.find('\0') != std::string_view::npos)
    return {std::nullopt, "Die Datei " + Quoted(name) +
                              " ist UTF-16-kodiert oder enthält Null-Bytes: erwartet " +
                              "wird Text in UTF-8"};
  if (content.starts_with("\xEF\xBB\xBF")) content.remove_prefix(3);
  std::vector<DayRange> ranges;
  for (int number = 1; !content.empty(); ++number) {
    const std::size_t end = content.find('\n');
    std::string_view line = content.substr(0, end);
    content.remove_prefix(end == std::string_view::npos ? content.size() : end + 1);
    if (line.ends_with('\r')) line.remove_suffix(1);
    line = Trimmed(line.substr(0, line.find('#')));
    if (line.empty()) continue;
    const Parsed<DayRange> range = ParseDayRange(line);
    if (!range.value)
      return {std::nullopt,
              "Datei " + Quoted(name) + ", Zeile " + std::to_string(number) + ": " + range.error};
    ranges.push_back(*range.value);
  }
  return {std::move(ranges), {}};
}

Parsed<std::vector<DayRange>> ReadDaysOff(std::istream& in, std::string_view name) {
  std::string content;
  char block[1 << 16];
  while (in.read(block, sizeof block) || in.gcount() > 0) {
    content.append(block, static_cast<std::size_t>(in.gcount()));
    if (content.size() > kMaxDaysOffFileBytes)
      return {std::nullopt, "Die Datei " + Quoted(name) +
                                " ist größer als 64 MiB: erwartet wird eine Liste " + "freier Tage"};
  }
  if (in.bad()) return {std::nullopt, "Die Datei " + Quoted(name) + " kann nicht gelesen werden"};
  return ParseDaysOffFile(content, name);
}

}  // namespace datumwerk
