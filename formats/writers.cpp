/*
 * Writes counts, deadlines, the region table and a year plan to a stream or into strings, as
 * tab-separated text, CSV or JSON. MentionedSettings picks the settings an output names, and that
 * one list feeds header lines, extra CSV columns and JSON members, so the formats stay in step.
 * Working days and days taken out are handled as halves until HalvesText turns them into decimals.
 * The text of a count is built as lines first, and the spoken form rewrites those lines, so a
 * change to their number or order reaches both.
 */
#include <algorithm>
#include <initializer_list>
#include <ostream>
#include <span>
#include <string>
#include <vector>

#include "formats.h"
#include "text_block.h"

namespace datumwerk {

namespace {

// A place has no number: its CSV field stays empty.
std::string NumberOf(Area area) { return area.place() ? std::string() : NumberText(area.region().number()); }

// The fields, then the mentioned settings' columns.
void WriteCsvRow(std::ostream& out, CsvStyle csv, std::initializer_list<std::string_view> fields,
                 const std::vector<std::string>& more = {}) {
  std::string row;
  bool first = true;
  // The delimiter goes before every field but the first, so no row ends in one. An empty field
  // still gets its delimiter, which keeps the columns after it in place.
  const auto add = [&](std::string_view field) {
    if (!first) row += csv.delimiter;
    first = false;
    AppendCsvField(row, field, csv.delimiter);
  };
  for (const std::string_view field : fields) add(field);
  for (const std::string& field : more) add(field);
  row += '\n';
  out << row;
}

// Has to run before the header row, since the mark counts as such only at the very start of the
// output.
void WriteByteOrderMark(std::ostream& out, CsvStyle csv) {
  if (csv.byteOrderMark) out << kUtf8ByteOrderMark;
}

std::string JsonString(std::string_view text) {
  std::string quoted;
  AppendJsonString(quoted, text);
  return quoted;
}

// An array of objects at the given indent, as a two-space pretty printer
// lays it out: "[]" when it stays empty.
class JsonArray {
 public:
  // Keeps a reference to the stream and a mere view of the indent, so both must outlive the array.
  JsonArray(std::ostream& out, std::string_view indent) : out_(out), indent_(indent) {}
  // Opens the next object; its members follow at indent + 4 spaces.
  void Item() {
    // The opening bracket waits for the first object and a comma for the next one. An empty array
    // can thus still become "[]", and no comma is left at the end.
    out_ << (empty_ ? "[\n" : ",\n") << indent_ << "  {\n";
    empty_ = false;
  }
  // Ends without a line break, which the next Item or Close supplies. Each Item therefore needs
  // its EndItem before either of them is called.
  void EndItem() { out_ << indent_ << "  }"; }
  void Close() {
    if (empty_)
      out_ << "[]";
    else
      out_ << '\n' << indent_ << ']';
  }

 private:
  std::ostream& out_;
  std::string_view indent_;
  bool empty_ = true;
};

// The own settings an output names: header texts, CSV columns and JSON
// members alike.
struct MentionedSetting {
  std::string_view label;
  std::string_view key;
  std::string value;
  // Matters to JSON only: a number is written bare, any other value as a quoted string.
  bool isNumber;
};

// DaysText, for the CSV style: with ';' a lone day (24.12., 24.12.2026),
// which a German spreadsheet turns into a date, as the run of that one day.
std::string DaysText(const DaysOff& days, CsvStyle csv) {
  std::string text = DaysText(days);
  if (csv.delimiter != ';') return text;
  // The size is tested before front() is called, which must not happen on an empty list. A range
  // counts as one day when its ends agree.
  const bool loneDate = days.recurring().empty() && days.ranges().size() == 1 &&
                        days.ranges().front().first == days.ranges().front().last;
  const bool loneMonthDay = days.ranges().empty() && days.recurring().size() == 1 &&
                            !days.recurring().front().named() && !days.recurring().front().IsRun() &&
                            days.recurring().front().years() == YearSpan{};
  // 24.12.2026 becomes 24.12.2026..24.12.2026, and 24.12. becomes 24.12...24.12., where the first
  // of the three dots belongs to the date.
  if (loneDate || loneMonthDay) text += ".." + std::string(text);
  return text;
}

// The settings as text and JSON write them, and CSV in the given style.
std::vector<MentionedSetting> MentionedSettings(Mentions mentions, const CalendarSettings& calendar,
                                                CsvStyle csv = {}) {
  const WorkWeek& week = calendar.week;
  const DaysOff& daysOff = calendar.daysOff;
  const DaysOff& halfDays = calendar.halfDays;
  // The order of the entries added here is the order of the header lines, CSV columns and JSON
  // members.
  std::vector<MentionedSetting> settings;
  if (mentions.workWeek) settings.push_back({"Arbeitswoche", "arbeitswoche", WorkWeekText(week), false});
  // The dated days as their number, as always; the recurring ones as given.
  if (mentions.daysOff && (!daysOff.ranges().empty() || daysOff.recurring().empty()))
    settings.push_back({"Eigene freie Tage", "eigene_freie_tage", NumberText(daysOff.DayCount()), true});
  // Dated and recurring days together give two entries: the number above, and here the recurring
  // days alone, with the ranges stripped by building a DaysOff without them. With neither, the
  // number still stands as the one entry.
  if (mentions.daysOff && !daysOff.recurring().empty())
    settings.push_back({"Wiederkehrende freie Tage", "wiederkehrende_freie_tage",
                        DaysText(daysOff.ranges().empty() ? daysOff : DaysOff({}, daysOff.recurring()), csv),
                        false});
  if (mentions.halfDays) settings.push_back({"Halbe Tage", "halbe_tage", DaysText(halfDays, csv), false});
  return settings;
}

std::vector<std::string> Labels(const std::vector<MentionedSetting>& settings) {
  std::vector<std::string> labels;
  labels.reserve(settings.size());
  for (const MentionedSetting& setting : settings) labels.emplace_back(setting.label);
  return labels;
}

std::vector<std::string> Values(const std::vector<MentionedSetting>& settings) {
  std::vector<std::string> values;
  values.reserve(settings.size());
  for (const MentionedSetting& setting : settings) values.push_back(setting.value);
  return values;
}

// Each member brings its comma in front, so another member must already stand before it in the
// object. An empty list writes nothing and leaves the object intact.
void WriteJsonMembers(std::ostream& out, const std::vector<MentionedSetting>& settings) {
  for (const MentionedSetting& setting : settings)
    out << ",\n  \"" << setting.key
        << "\": " << (setting.isNumber ? setting.value : JsonString(setting.value));
}

// Text header lines: the settings go below the span or start, above the rule
// set line, so that the table keeps its heading right above it.
void WriteTextHeader(std::ostream& out, const std::vector<std::string>& lines, std::size_t settingsAt,
                     const std::vector<MentionedSetting>& settings) {
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i == settingsAt)
      for (const MentionedSetting& setting : settings) out << setting.label << '\t' << setting.value << '\n';
    out << lines[i] << '\n';
  }
}

// CountSpokenLines compares with this text to learn whether only holidays are named, so
// TakenOutLabel must return it for exactly that case.
constexpr std::string_view kHolidaysLabel = "Feiertage in der Woche";

// What the bracket of a count holds, by the settings named; a half day counts half.
std::string_view TakenOutLabel(Mentions mentions) {
  if (mentions.daysOff && mentions.halfDays)
    return "Feiertage, eigene freie Tage und halbe Tage in der Woche";
  if (mentions.daysOff) return "Feiertage und eigene freie Tage in der Woche";
  if (mentions.halfDays) return "Feiertage und halbe Tage in der Woche";
  return kHolidaysLabel;
}

// Empty under the classic rules. WriteDeadlines prints the line all the same, which then leaves a
// blank one above the table heading.
std::string RuleSetLine(RuleSet rules) {
  return rules == RuleSet::classic ? "" : "Feiertagsregeln: " + std::string(RuleSetName(rules));
}

}  // namespace

// Gives the week as single days and runs, such as Mo-Fr. Days go by an index where 1 is Monday and
// both 0 and 7 are Sunday; an index above 7 runs on into the next week, which is how a run can
// wrap.
std::string WorkWeekText(const WorkWeek& week) {
  // Monday first, as the week is read; a run may wrap past Sunday.
  const auto in = [&](int i) { return week.Contains(static_cast<Weekday>((i + 7) % 7 + 1)); };
  const auto name = [](int i) { return std::string(WeekdayAbbreviation(static_cast<Weekday>(i % 7 + 1))); };
  // Empty and full weeks have to leave here. The search below wants a work day that follows a free
  // one, finds none in either, and would not end.
  if (week.empty()) return "";
  if (week.size() == 7) return name(1) + "-" + name(0);
  // Starting at the beginning of a run keeps one across Sunday in one piece. For Saturday to
  // Monday, index 1 is passed over because index 0 is in too; the search stops at 6, and the run
  // from 6 to 8 reads Sa-Mo.
  int first = 1;
  while (!in(first) || in(first - 1)) ++first;
  std::string text;
  for (int i = first; i < first + 7;) {
    if (!in(i)) {
      ++i;
      continue;
    }
    int last = i;
    while (last + 1 < first + 7 && in(last + 1)) ++last;
    if (!text.empty()) text += ',';
    text += name(i);
    // Appended in two steps: GCC 12 at -O3 takes '"-" + name' for an overlapping copy.
    if (last > i) {
      // Three or more days take a hyphen, two a comma: indexes 6 and 7 differ by 1 and give Sa,So.
      text += last - i >= 2 ? '-' : ',';
      text += name(last);
    }
    i = last + 1;
  }
  return text;
}

std::vector<std::string> CountTextLines(const CountResult& count, Mentions mentions) {
  std::vector<std::string> lines = ResultListLines(count);
  // The heading is the last header line. It is replaced before the settings go in, because the
  // insertion moves it down by one line per setting.
  lines[kResultHeaderLines - 1] = "Arbeitstage (" + std::string(TakenOutLabel(mentions)) + ")";
  // Below the span, above the rule set line.
  std::vector<std::string> named;
  for (const MentionedSetting& setting : MentionedSettings(mentions, count.settings))
    named.push_back(std::string(setting.label) + '\t' + setting.value);
  // Needs at least three lines in the list, or the position would lie past its end. Without named
  // settings nothing is inserted.
  lines.insert(lines.begin() + 3, named.begin(), named.end());
  return lines;
}

std::vector<std::string> CountSpokenLines(const CountResult& count, Mentions mentions) {
  std::vector<std::string> lines = CountTextLines(count, mentions);
  const std::vector<Area> areas = ResultListAreas(count);
  // Counted from the end, because the header grows with the settings named. The list has to end
  // with one line per area in the order of ResultListAreas: 20 lines and 16 areas put the first
  // row at index 4.
  const std::size_t first = lines.size() - areas.size();
  for (std::size_t i = 0; i < first; ++i) std::replace(lines[i].begin(), lines[i].end(), '\t', ' ');
  const std::string_view label = TakenOutLabel(mentions);
  for (std::size_t i = 0; i < areas.size(); ++i) {
    const WorkingDays& days = CountOf(count, areas[i]);
    // Both figures are halves, so 2 stands for one whole day, and the singular is chosen at 2, not
    // at 1.
    const std::int32_t worked = WorkedHalves(days);
    const std::int32_t takenOut = TakenOutHalves(days);
    // One day is spoken in the singular where the words allow it.
    const bool oneTakenOut = takenOut == 2 && label == kHolidaysLabel;
    lines[first + i] = std::string(AreaName(areas[i])) + ": " + HalvesText(worked, ',') +
                       (worked == 2 ? " Arbeitstag, " : " Arbeitstage, ") + HalvesText(takenOut, ',') + ' ' +
                       (oneTakenOut ? std::string("Feiertag in der Woche") : std::string(label));
  }
  return lines;
}

void WriteCount(std::ostream& out, const CountResult& count, OutputFormat format, Mentions mentions,
                CsvStyle csv) {
  const std::string_view rules = RuleSetName(count.settings.rules);
  const std::vector<MentionedSetting> settings = MentionedSettings(mentions, count.settings, csv);
  switch (format) {
    case OutputFormat::text:
      for (const std::string& line : CountTextLines(count, mentions)) out << line << '\n';
      return;
    case OutputFormat::csv: {
      WriteByteOrderMark(out, csv);
      // These names stay the same whatever the settings take out, unlike the heading of the text
      // output. Settings show up as further columns at the end.
      WriteCsvRow(out, csv,
                  {"Regeln", "Von", "Bis", "Nummer", "Region", "Arbeitstage", "Feiertage in der Woche"},
                  Labels(settings));
      const std::string from = IsoDateText(count.start);
      const std::string to = IsoDateText(count.end);
      const std::vector<std::string> values = Values(settings);
      // The fields are views, some of strings made just for this call. Those strings live until
      // the end of the statement, long enough for the row to be written; a list kept for later
      // would dangle.
      for (const Area area : ResultListAreas(count))
        WriteCsvRow(out, csv,
                    {rules, from, to, NumberOf(area), AreaName(area),
                     HalvesText(WorkedHalves(CountOf(count, area)), DecimalPoint(csv.delimiter)),
                     HalvesText(TakenOutHalves(CountOf(count, area)), DecimalPoint(csv.delimiter))},
                    values);
      return;
    }
    case OutputFormat::json: {
      out << "{\n  \"regeln\": " << JsonString(rules)
          << ",\n  \"von\": " << JsonString(IsoDateText(count.start))
          << ",\n  \"bis\": " << JsonString(IsoDateText(count.end))
          << ",\n  \"wochentage\": " << count.weekdayTotal;
      WriteJsonMembers(out, settings);
      out << ",\n  \"regionen\": ";
      JsonArray regions(out, "  ");
      for (const Area area : ResultListAreas(count)) {
        regions.Item();
        out << "      ";
        // A place has no number, so the member is left out altogether. The code further down is
        // written for both kinds of area.
        if (!area.place()) out << "\"nummer\": " << area.region().number() << ",\n      ";
        out << "\"name\": " << JsonString(AreaName(area))
            << ",\n      \"code\": " << JsonString(AreaCode(area))
            << ",\n      \"arbeitstage\": " << HalvesText(WorkedHalves(CountOf(count, area)), '.')
            << ",\n      \"feiertage_in_der_woche\": "
            << HalvesText(TakenOutHalves(CountOf(count, area)), '.') << "\n";
        regions.EndItem();
      }
      regions.Close();
      out << "\n}\n";
      return;
    }
  }
}

// Heading and rows only, without span, rule set or settings, and with a decimal comma whatever CSV
// style is used elsewhere.
void WriteCountTable(std::ostream& out, const CountResult& count) {
  out << "Region\tArbeitstage\tFeiertage in der Woche\n";
  for (const Area area : ResultListAreas(count)) {
    std::string row;
    AppendCsvField(row, AreaName(area), '\t');
    out << row << '\t' << HalvesText(WorkedHalves(CountOf(count, area)), ',') << '\t'
        << HalvesText(TakenOutHalves(CountOf(count, area)), ',') << '\n';
  }
}

void WriteDeadlines(std::ostream& out, const DeadlineResult& deadlines, OutputFormat format,
                    Mentions mentions, CsvStyle csv) {
  const std::string_view rules = RuleSetName(deadlines.settings.rules);
  const std::vector<MentionedSetting> settings = MentionedSettings(mentions, deadlines.settings, csv);
  const std::string n = std::to_string(deadlines.workingDays);
  switch (format) {
    case OutputFormat::text:
      // Index 3, counted from 0, is the rule set line, so the settings land right below the number
      // of working days.
      WriteTextHeader(out,
                      {"Frist", "ab\t" + DateText(deadlines.start), "Arbeitstage\t" + n,
                       RuleSetLine(deadlines.settings.rules), "Fristende"},
                      3, settings);
      for (const RegionDeadline& deadline : deadlines.regions)
        out << AreaName(deadline.region) << '\t' << DateText(deadline.day) << "  "
            << WeekdayAbbreviation(WeekdayOf(deadline.day)) << '\n';
      return;
    case OutputFormat::csv: {
      WriteByteOrderMark(out, csv);
      WriteCsvRow(out, csv, {"Regeln", "Von", "Arbeitstage", "Nummer", "Region", "Datum", "Wochentag"},
                  Labels(settings));
      const std::string from = IsoDateText(deadlines.start);
      const std::vector<std::string> values = Values(settings);
      for (const RegionDeadline& deadline : deadlines.regions)
        WriteCsvRow(out, csv,
                    {rules, from, n, NumberOf(deadline.region), AreaName(deadline.region),
                     IsoDateText(deadline.day), WeekdayAbbreviation(WeekdayOf(deadline.day))},
                    values);
      return;
    }
    case OutputFormat::json: {
      out << "{\n  \"regeln\": " << JsonString(rules)
          << ",\n  \"von\": " << JsonString(IsoDateText(deadlines.start)) << ",\n  \"arbeitstage\": " << n;
      WriteJsonMembers(out, settings);
      out << ",\n  \"regionen\": ";
      JsonArray regions(out, "  ");
      for (const RegionDeadline& deadline : deadlines.regions) {
        regions.Item();
        out << "      ";
        if (!deadline.region.place())
          out << "\"nummer\": " << deadline.region.region().number() << ",\n      ";
        out << "\"name\": " << JsonString(AreaName(deadline.region))
            << ",\n      \"code\": " << JsonString(AreaCode(deadline.region))
            << ",\n      \"datum\": " << JsonString(IsoDateText(deadline.day))
            << ",\n      \"wochentag\": " << JsonString(WeekdayAbbreviation(WeekdayOf(deadline.day))) << "\n";
        regions.EndItem();
      }
      regions.Close();
      out << "\n}\n";
      return;
    }
  }
}

// Places appear in the text and JSON forms but not in the CSV, which has a number column and none
// for a code.
void WriteRegionTable(std::ostream& out, OutputFormat format, CsvStyle csv) {
  switch (format) {
    case OutputFormat::text:
      for (const Region region : kAllRegions) out << region.number() << '\t' << RegionName(region) << '\n';
      out << "\nOrte in einer Region, mit Code statt Nummer:\n";
      for (const Place place : kAllPlaces)
        out << AreaCode(place) << '\t' << PlaceName(place) << " (in " << RegionName(place.parent()) << ")\n";
      return;
    case OutputFormat::csv:
      WriteByteOrderMark(out, csv);
      WriteCsvRow(out, csv, {"Nummer", "Region"});
      for (const Region region : kAllRegions)
        WriteCsvRow(out, csv, {NumberText(region.number()), RegionName(region)});
      return;
    case OutputFormat::json: {
      out << "{\n  \"regionen\": ";
      JsonArray regions(out, "  ");
      for (const Region region : kAllRegions) {
        regions.Item();
        out << "      \"nummer\": " << region.number()
            << ",\n      \"name\": " << JsonString(RegionName(region))
            << ",\n      \"code\": " << JsonString(AreaCode(region)) << "\n";
        regions.EndItem();
      }
      regions.Close();
      // The places need a JsonArray of their own, since each one remembers whether its bracket is
      // open. The comma follows the regions array closed just above.
      out << ",\n  \"orte\": ";
      JsonArray places(out, "  ");
      for (const Place place : kAllPlaces) {
        places.Item();
        out << "      \"code\": " << JsonString(AreaCode(place))
            << ",\n      \"name\": " << JsonString(PlaceName(place))
            << ",\n      \"region\": " << place.parent().number() << "\n";
        places.EndItem();
      }
      places.Close();
      out << "\n}\n";
      return;
    }
  }
}

std::string JsonErrorText(std::string_view message) { return "{\"fehler\": " + JsonString(message) + "}\n"; }

// Totals and settings come first, then one object per day. The mentions are taken by value, so
// switching the work week on below does not reach the caller.
void WriteYearPlan(std::ostream& out, const YearPlan& plan, Mentions mentions) {
  const auto flag = [](bool value) { return value ? "true" : "false"; };
  // The days share one holiday list, and each names its part by start and length: start 4 and
  // count 2 mean entries 4 and 5. Both must lie within the list, as subspan does not check.
  const auto holidays = [&](const PlanDay& day) {
    return std::span(plan.holidays)
        .subspan(static_cast<std::size_t>(day.firstHoliday), static_cast<std::size_t>(day.holidayCount));
  };
  // The year page always names the work week.
  mentions.workWeek = true;
  out << "{\n  \"jahr\": " << plan.year << ",\n  \"regeln\": " << JsonString(RuleSetName(plan.settings.rules))
      << ",\n  \"region\": {\n    ";
  if (!plan.area.place()) out << "\"nummer\": " << plan.area.region().number() << ",\n    ";
  out << "\"name\": " << JsonString(AreaName(plan.area))
      << ",\n    \"code\": " << JsonString(AreaCode(plan.area)) << "\n  }";
  WriteJsonMembers(out, MentionedSettings(mentions, plan.settings));
  out << ",\n  \"arbeitstage\": " << HalvesText(WorkedHalves(plan.count), '.')
      << ",\n  \"feiertage_in_der_woche\": " << HalvesText(TakenOutHalves(plan.count), '.')
      << ",\n  \"tage\": ";
  JsonArray days(out, "  ");
  for (const PlanDay& day : plan.days) {
    days.Item();
    out << "      \"datum\": " << JsonString(IsoDateText(day.day))
        << ",\n      \"wochentag\": " << JsonString(WeekdayAbbreviation(day.weekday))
        << ",\n      \"kw\": " << day.isoWeek << ",\n      \"in_der_arbeitswoche\": " << flag(day.workWeekDay)
        << ",\n      \"arbeitstag\": " << flag(day.working)
        << ",\n      \"halber_tag\": " << flag(day.halfDay)
        << ",\n      \"eigener_freier_tag\": " << flag(day.ownDayOff) << ",\n      \"feiertage\": ";
    if (day.holidayCount == 0) {
      out << "[]";
    } else {
      // JsonArray lays out objects, while these items are plain strings, so the same pattern is
      // followed by hand. The separator is the bracket once and a comma from then on.
      const char* separator = "[\n";
      for (const HolidayOccurrence& holiday : holidays(day)) {
        out << separator << "        " << JsonString(HolidayName(holiday.kind));
        separator = ",\n";
      }
      out << "\n      ]";
    }
    out << "\n";
    days.EndItem();
  }
  days.Close();
  out << "\n}\n";
}

}  // namespace datumwerk
