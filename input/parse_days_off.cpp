/*
 * Reads own days off from an option's list or a file into DaysOff. ParseDaysOff splits at commas
 * and ParseDaysOffFile at line ends; both pass trimmed entries to ParseEntry, which decides
 * between dated days and days that recur yearly, and gather the results in Collected. The first
 * bad entry ends the parse with its message, so no partial list is returned. The entry parsers
 * describe the fault alone, and the two callers put the option or the file and line in front.
 * ReadDaysOff loads a stream within the size limit before parsing it.
 */
#include <istream>
#include <string>

#include "input.h"
#include "internal/digits.h"

namespace datumwerk {

namespace {

// The result is a view into text, empty when text holds nothing but spaces and tabs.
std::string_view Trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// One or two digits from the start of text, or none.
std::optional<int> SmallNumber(std::string_view& text) {
  // Counts up to three digits so that 123 is refused rather than read as 12 with a 3 left over. On
  // refusal text is not moved forward.
  std::size_t digits = 0;
  while (digits < text.size() && digits < 3 && IsDigit(text[digits])) ++digits;
  if (digits == 0 || digits > 2) return std::nullopt;
  const int value = DigitsValue(text.substr(0, digits), 99);
  text.remove_prefix(digits);
  return value;
}

// "d.m." with one or two digits each, the closing dot optional: in a list of
// days "24.12" is 24 December, not the serial 24.12.
bool IsMonthDayForm(std::string_view text) {
  // text is this function's own copy of the view, so consuming it leaves the caller's untouched.
  // 24.12.2026 fails at the end, where .2026 is left.
  const std::optional<int> day = SmallNumber(text);
  if (!day || !text.starts_with('.')) return false;
  text.remove_prefix(1);
  return SmallNumber(text) && (text.empty() || text == ".");
}

// Digits, one point or comma, digits: 45658.5, 45658,5, -1.25.
bool IsSerialWithFraction(std::string_view text) {
  if (text.starts_with('-')) text.remove_prefix(1);
  const std::size_t point = text.find_first_of(".,");
  if (point == std::string_view::npos || point == 0 || point + 1 == text.size()) return false;
  // The first character that is no digit must be the point itself, and digits alone may follow;
  // the second dot of 24.12.2026 therefore rules a date out.
  return text.find_first_not_of("0123456789") == point &&
         text.find_first_not_of("0123456789", point + 1) == std::string_view::npos;
}

// A list holds whole days: a serial's fraction would be rounded away unseen.
Parsed<DayNumber> ParseListedDate(std::string_view text) {
  Parsed<DayNumber> date = ParseDate(text);
  // ParseDate accepts 45658.5 and rounds it, so the form of the text has to be checked as well.
  // The rounded day is still used, as the suggestion in the message.
  if (date.value && IsSerialWithFraction(text))
    return {std::nullopt,
            "Die Tageszahl " + Quoted(text) +
                " hat einen Bruchteil: eine Liste von Tagen nimmt ganze Tage, gemeint wäre der " +
                DateText(*date.value)};
  return date;
}

Parsed<MonthDay> ParseMonthDay(std::string_view text) {
  std::string_view rest = text;
  // Requires that IsMonthDayForm has accepted text: both numbers are dereferenced unchecked, and
  // the character between them is dropped as the dot.
  const int day = *SmallNumber(rest);
  rest.remove_prefix(1);
  const int month = *SmallNumber(rest);
  if (!IsValidMonthDay({month, day}))
    return {std::nullopt, "Den Tag " + Quoted(text) + " gibt es in keinem Jahr"};
  return {MonthDay{month, day}, {}};
}

// A year from 1 to 9999, digits only.
std::optional<int> Year(std::string_view text) {
  // The limit of four digits also keeps std::stoi from throwing on a long number.
  if (text.empty() || text.size() > 4 || text.find_first_not_of("0123456789") != std::string_view::npos)
    return std::nullopt;
  const int year = std::stoi(std::string(text));
  if (year < kFirstYear) return std::nullopt;
  return year;
}

// JAHR, VON..BIS, VON.. or ..BIS.
Parsed<YearSpan> ParseYears(std::string_view text) {
  const auto bad = [&] {
    return Parsed<YearSpan>{std::nullopt, "Ungültige Jahre " + Quoted(text) +
                                              ": erwartet etwa @2027, @2025..2030, @2025.. oder @..2030"};
  };
  const std::size_t dots = text.find("..");
  if (dots == std::string_view::npos) {
    const std::optional<int> year = Year(Trimmed(text));
    if (!year) return bad();
    return {YearSpan{*year, *year}, {}};
  }
  const std::string_view from = Trimmed(text.substr(0, dots));
  const std::string_view to = Trimmed(text.substr(dots + 2));
  // A side left open, as in 2025.. or ..2030, keeps the bound that YearSpan starts with.
  YearSpan years;
  if (!from.empty()) {
    const std::optional<int> year = Year(from);
    if (!year) return bad();
    years.first = *year;
  }
  if (!to.empty()) {
    const std::optional<int> year = Year(to);
    if (!year) return bad();
    years.last = *year;
  }
  // Two dots with no year on either side would limit nothing and are refused.
  if (from.empty() && to.empty()) return bad();
  // Equal years pass: 2027..2027 means the same as 2027.
  if (years.last < years.first)
    return {std::nullopt, "Die Jahre " + Quoted(text) + " enden vor ihrem Anfang"};
  return {years, {}};
}

// Joins names for a question: A, then "A oder B", then "A, B oder C". The test for the first name
// comes before that for the last, so a single name gets no separator.
std::string Listed(const std::vector<std::string_view>& names) {
  std::string text;
  for (std::size_t i = 0; i < names.size(); ++i)
    text += std::string(i == 0 ? "" : i + 1 == names.size() ? " oder " : ", ") + std::string(names[i]);
  return text;
}

// Goes from certain to vague: a name that fits one day, a text with several meanings, similar
// names as suggestions, and at last the message that lists the accepted forms.
Parsed<NamedDay> ParseNamedDay(std::string_view text) {
  if (const std::optional<NamedDay> day = NamedDayCalled(text)) return {*day, {}};
  if (const std::vector<std::string_view> meanings = NamedDayMeanings(text); !meanings.empty())
    return {std::nullopt,
            "Der Tag " + Quoted(text) + " ist mehrdeutig: meinten Sie " + Listed(meanings) + "?"};
  const std::vector<std::string_view> like = NamedDaysLike(text);
  if (!like.empty())
    return {std::nullopt, "Unbekannter Tag " + Quoted(text) + ": meinten Sie " + Listed(like) + "?"};
  return {std::nullopt, "Ungültiger Eintrag " + Quoted(text) +
                            ": erwartet ein Datum wie 24.12.2026, einen Tag im Jahr wie 24.12. oder einen "
                            "Namen wie Rosenmontag"};
}

// Bytes from 0x80 on count as letters, so that umlauts in UTF-8 do. ParseEntry uses this to tell a
// possible name from a mistyped date.
bool HasLetter(std::string_view text) {
  for (const char c : text)
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || static_cast<unsigned char>(c) >= 0x80)
      return true;
  return false;
}

// What one entry stands for: dated days, or a day that recurs.
struct Entry {
  // ParseEntry sets exactly one of the two in an entry it accepts.
  std::optional<DayRange> dated;
  std::optional<RecurringDay> recurring;
};

// A dated range VON..BIS; ".." never occurs inside a date or a serial.
Parsed<Entry> ParseDatedRange(std::string_view text, std::size_t dots) {
  const Parsed<DayNumber> first = ParseListedDate(Trimmed(text.substr(0, dots)));
  if (!first.value) return {std::nullopt, first.error};
  const Parsed<DayNumber> last = ParseListedDate(Trimmed(text.substr(dots + 2)));
  if (!last.value) return {std::nullopt, last.error};
  // Equal ends are allowed and give a range of one day.
  if (*last.value < *first.value)
    return {std::nullopt, "Der Bereich " + Quoted(text) + " endet vor seinem Anfang"};
  return {Entry{DayRange{*first.value, *last.value}, {}}, {}};
}

// A run of days in every year, 24.12...31.12.: the first dot after the day
// and month ends it, the two after it join.
Parsed<Entry> ParseRecurringRun(std::string_view text, std::size_t dots, YearSpan years) {
  // dots is the offset of the two joining dots, which ParseEntry has already moved past a closing
  // dot of the first day.
  const std::string_view from = Trimmed(text.substr(0, dots));
  const std::string_view to = Trimmed(text.substr(dots + 2));
  // ParseEntry has checked the form of from but not of to; ParseMonthDay needs both checked.
  if (!IsMonthDayForm(to))
    return {std::nullopt, "Der Bereich " + Quoted(text) + " endet nicht mit einem Tag im Jahr wie 31.12."};
  const Parsed<MonthDay> first = ParseMonthDay(from);
  if (!first.value) return {std::nullopt, first.error};
  const Parsed<MonthDay> last = ParseMonthDay(to);
  if (!last.value) return {std::nullopt, last.error};
  // The ends are not compared, because a run such as 27.12...02.01. goes over the year's end.
  return {Entry{{}, RecurringDay::Between(*first.value, *last.value, years)}, {}};
}

// One entry: a date, a dated range, a day and month, a run of them or a
// name, the recurring ones with their years after "@".
Parsed<Entry> ParseEntry(std::string_view text) {
  const std::size_t at = text.rfind('@');
  // Stays empty without an "@", which is how dated below tells given years from the default span.
  std::optional<YearSpan> years;
  std::string_view days = text;
  if (at != std::string_view::npos) {
    const Parsed<YearSpan> parsed = ParseYears(text.substr(at + 1));
    if (!parsed.value) return {std::nullopt, parsed.error};
    years = parsed.value;
    days = Trimmed(text.substr(0, at));
  }
  const YearSpan span = years.value_or(YearSpan{});
  const std::size_t dots = days.find("..");
  // In 24.12...31.12. the first two dots are found at offset 5 and a third follows at 7. The text
  // up to and including offset 5 is 24.12., so the joining dots start at 6. Without this step the
  // second day would begin with a dot and be refused.
  if (dots != std::string_view::npos && days.substr(dots + 2).starts_with('.') &&
      IsMonthDayForm(Trimmed(days.substr(0, dots + 1))))
    return ParseRecurringRun(days, dots + 1, span);
  // The same run without the closing dot, 24.12..31.12. It must be tested before the dated range,
  // where 24.12 would be taken as a day number with a fraction.
  if (dots != std::string_view::npos && IsMonthDayForm(Trimmed(days.substr(0, dots))))
    return ParseRecurringRun(days, dots, span);
  // Refuses years after a dated entry. An entry that is itself wrong keeps its own message.
  const auto dated = [&](Parsed<Entry> entry) {
    if (entry.value && years)
      return Parsed<Entry>{std::nullopt, "Jahre wie in " + Quoted(text) +
                                             " gibt es nur für Tage, die jedes Jahr wiederkehren"};
    return entry;
  };
  if (dots != std::string_view::npos) return dated(ParseDatedRange(days, dots));
  // Must come before ParseListedDate for the same reason: 24.12 alone is a day of the year here.
  if (IsMonthDayForm(days)) {
    const Parsed<MonthDay> day = ParseMonthDay(days);
    if (!day.value) return {std::nullopt, day.error};
    return {Entry{{}, RecurringDay::On(*day.value, span)}, {}};
  }
  const Parsed<DayNumber> date = ParseListedDate(days);
  if (date.value) return dated({Entry{DayRange{*date.value, *date.value}, {}}, {}});
  // Text without a letter cannot be meant as a name, so the date's message helps more than one
  // about unknown days.
  if (!HasLetter(days)) return {std::nullopt, date.error};
  const Parsed<NamedDay> named = ParseNamedDay(days);
  if (!named.value) return {std::nullopt, named.error};
  return {Entry{{}, RecurringDay::Named(*named.value, span)}, {}};
}

struct Collected {
  std::vector<DayRange> ranges;
  std::vector<RecurringDay> recurring;
  void Add(const Entry& entry) {
    if (entry.dated) ranges.push_back(*entry.dated);
    if (entry.recurring) recurring.push_back(*entry.recurring);
  }
  // Moves the vectors out, hence callable on an rvalue only; the object is not to be used
  // afterwards.
  DaysOff Days() && { return DaysOff(std::move(ranges), std::move(recurring)); }
};

// A comma that reads as the decimal comma of a day number rather than as the
// list's separator: 45658,5 or 45658,25 (digits after it fewer than before,
// or starting with 0), the number before it a whole entry or a range's end.
// Such a serial is whole in a file of days or a spreadsheet cell; in a list
// it would become two entries, the second a day of 1900. Gives the serial.
std::optional<std::string_view> SerialWithDecimalComma(std::string_view text, std::size_t comma) {
  // Widens from the comma to the digits on both sides, so that from and to enclose the possible
  // serial.
  std::size_t from = comma;
  while (from > 0 && IsDigit(text[from - 1])) --from;
  std::size_t to = comma + 1;
  while (to < text.size() && IsDigit(text[to])) ++to;
  const std::size_t before = comma - from;
  const std::size_t after = to - comma - 1;
  // 45658,25 has five digits before and two after and counts as a serial; 45658,45659 has five and
  // five and stays two entries. The test for after == 0 comes first, so text[comma + 1] exists
  // when it is read.
  if (before == 0 || after == 0 || (after >= before && text[comma + 1] != '0')) return std::nullopt;
  // Keeps the year of a date from passing as a serial: in 24.12.2026,5 a single dot stands before
  // 2026, so the comma separates entries.
  const bool wholeEntry = from == 0 || text[from - 1] == ',' || text[from - 1] == ' ' ||
                          (from >= 2 && text.substr(from - 2, 2) == "..");
  const bool ends =
      to == text.size() || text[to] == ',' || text[to] == ' ' || text[to] == '.' || text[to] == '@';
  if (!wholeEntry || !ends) return std::nullopt;
  return text.substr(from, to - from);
}

}  // namespace

Parsed<DaysOff> ParseDaysOff(std::string_view text, std::string_view option) {
  Collected collected;
  const std::string prefix = std::string(option) + ": ";
  // Runs over the whole text before an entry is parsed; otherwise 45658,5 would be split and its
  // halves read as two days.
  for (std::size_t comma = text.find(','); comma != std::string_view::npos;
       comma = text.find(',', comma + 1)) {
    const std::optional<std::string_view> serial = SerialWithDecimalComma(text, comma);
    if (!serial) continue;
    const Parsed<DayNumber> day = ParseDate(*serial);
    return {std::nullopt,
            prefix + Quoted(*serial) + " ist eine Tageszahl mit Dezimalkomma" +
                (day.value ? " (" + DateText(*day.value) + ")" : std::string()) +
                ", doch das Komma trennt hier die Einträge: erwartet ganze Tageszahlen oder Daten"};
  }
  for (std::string_view rest = text;;) {
    const std::size_t comma = rest.find(',');
    const std::string_view item = Trimmed(rest.substr(0, comma));
    // Also catches an empty text, doubled commas and a comma at the end, which leaves rest empty
    // for one more round.
    if (item.empty()) return {std::nullopt, prefix + "Leerer Eintrag in " + Quoted(text)};
    const Parsed<Entry> entry = ParseEntry(item);
    if (!entry.value) return {std::nullopt, prefix + entry.error};
    collected.Add(*entry.value);
    if (comma == std::string_view::npos) return {std::move(collected).Days(), {}};
    rest.remove_prefix(comma + 1);
  }
}

Parsed<DaysOff> ParseDaysOffFile(std::string_view content, std::string_view name) {
  // UTF-16 without a mark is caught by the zero bytes that its ASCII characters contain.
  if (content.starts_with("\xFF\xFE") || content.starts_with("\xFE\xFF") ||
      content.find('\0') != std::string_view::npos)
    return {std::nullopt, "Die Datei " + Quoted(name) +
                              " ist UTF-16-kodiert oder enthält Null-Bytes: erwartet " +
                              "wird Text in UTF-8"};
  if (content.starts_with("\xEF\xBB\xBF")) content.remove_prefix(3);
  Collected collected;
  // number also rises on the continue below, so blank lines and comments count and the message
  // names the true line.
  for (int number = 1; !content.empty(); ++number) {
    // LF, CRLF or CR alone, as --batch takes them.
    const std::size_t end = content.find_first_of("\r\n");
    const std::string_view line = content.substr(0, end);
    // CRLF is removed as one ending; taken as two it would add a blank line and shift the numbers.
    const std::size_t ending = end == std::string_view::npos             ? 0
                               : content.substr(end).starts_with("\r\n") ? 2
                                                                         : 1;
    content.remove_prefix(end == std::string_view::npos ? content.size() : end + ending);
    // A line is not split at commas, so a decimal comma reaches ParseEntry within its number.
    // Without a "#" the whole line is kept.
    const std::string_view entryText = Trimmed(line.substr(0, line.find('#')));
    if (entryText.empty()) continue;
    const Parsed<Entry> entry = ParseEntry(entryText);
    if (!entry.value)
      return {std::nullopt,
              "Datei " + Quoted(name) + ", Zeile " + std::to_string(number) + ": " + entry.error};
    collected.Add(*entry.value);
  }
  return {std::move(collected).Days(), {}};
}

Parsed<DaysOff> ReadDaysOff(std::istream& in, std::string_view name) {
  std::string content;
  char block[1 << 16];
  // The last read usually falls short and fails, yet gcount tells that it delivered bytes; without
  // that test the tail of the file would be lost.
  while (in.read(block, sizeof block) || in.gcount() > 0) {
    content.append(block, static_cast<std::size_t>(in.gcount()));
    // Checked after each block, so at most one block beyond the limit is ever held. A file of
    // exactly the limit passes.
    if (content.size() > kMaxDaysOffFileBytes)
      return {std::nullopt, "Die Datei " + Quoted(name) +
                                " ist größer als 64 MiB: erwartet wird eine Liste " + "freier Tage"};
  }
  // The loop ends on a read error as it does at the end of the file; this test keeps a list cut
  // short from being taken as complete.
  if (in.bad()) return {std::nullopt, "Die Datei " + Quoted(name) + " kann nicht gelesen werden"};
  return ParseDaysOffFile(content, name);
}

}  // namespace datumwerk
