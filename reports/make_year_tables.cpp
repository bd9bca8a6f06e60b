// Writes the per-year holiday tables of year_table_data.h as C++ source, so
// that no run of the program has to build them; with --packed only the
// distinct rows, for year_tables_unpacked.cpp.
// Usage: make_year_tables [--packed] OUT.cpp
#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <limits>
#include <map>
#include <memory>
#include <vector>

#include "calendar.h"
#include "internal/year_tables_packed.h"

namespace datumwerk {
namespace {

// Every region, then every place.
std::vector<Area> AllAreas() {
  std::vector<Area> areas(kAllRegions.begin(), kAllRegions.end());
  areas.insert(areas.end(), kAllPlaces.begin(), kAllPlaces.end());
  return areas;
}

// Distinct holiday days per weekday of each region and place in one year.
std::array<WeekdayCounts, kAreaCount> YearRow(int year, RuleSet rules) {
  const std::array<DayNumber, kKindCount + 1> kindDays = KindDates(year);
  std::array<WeekdayCounts, kAreaCount> row{};
  for (const Area area : AllAreas()) {
    std::vector<DayNumber> days;
    const KindSet kinds = ObservedKinds(area, year, rules);
    for (int kind = 1; kind <= kKindCount; ++kind)
      if (kinds & KindBit(static_cast<Kind>(kind))) days.push_back(kindDays[static_cast<std::size_t>(kind)]);
    // Two kinds on one date count as one day. std::unique drops only equal neighbours, so the sort
    // has to come first.
    std::sort(days.begin(), days.end());
    days.erase(std::unique(days.begin(), days.end()), days.end());
    if (days.size() > kMostHolidaysInAYear)
      throw std::overflow_error("more holidays in a year than kMostHolidaysInAYear");
    std::array<std::uint32_t, 7> perWeekday{};
    for (const DayNumber day : days) ++perWeekday[static_cast<std::size_t>(WeekdayOf(day)) - 1];
    WeekdayCounts packed = 0;
    for (std::size_t w = 0; w < 7; ++w) {
      // Four bits hold 0 to 15; a count of 16 would carry into the next weekday's bits. Two days
      // on weekday 1 and one on weekday 3 pack to 2 | 1 << 8 = 258.
      if (perWeekday[w] >= 1u << kBitsPerWeekday)
        throw std::overflow_error("too many holidays on one weekday");
      packed |= perWeekday[w] << (kBitsPerWeekday * w);
    }
    // Placed by index, so the order in which AllAreas lists the areas does not matter.
    row[area.index()] = packed;
  }
  return row;
}

// The rows of every year under each rule set, each cell naming one of the
// distinct weekday counts.
struct Patterns {
  std::vector<WeekdayCounts> counts;
  std::vector<std::vector<std::array<WeekdayPattern, kAreaCount>>> years;  // [rules][year]
};

// Numbers the distinct counts in the order they first turn up. The numbering runs on across the
// rule sets, so that one kWeekdayCounts array serves the tables of them all.
Patterns MakePatterns() {
  // Pattern 0 is no holiday at all, as year 0 holds.
  Patterns made{{0}, {}};
  // Keeps step with made.counts: the counts at position i map to i, starting with 0 at position 0.
  std::map<WeekdayCounts, WeekdayPattern> known{{0, 0}};
  for (const RuleSet rules : kAllRuleSets) {
    // The cells start as pattern 0, and the loop begins at kFirstYear, so the row of year 0 stays
    // without holidays.
    std::vector<std::array<WeekdayPattern, kAreaCount>> table(kLastYear + 1);
    for (int year = kFirstYear; year <= kLastYear; ++year) {
      const auto row = YearRow(year, rules);
      for (std::size_t a = 0; a < kAreaCount; ++a) {
        // The size before the insertion is the position a new pattern will take. For counts
        // already known, emplace changes nothing and at points to their earlier number.
        const auto [at, added] = known.emplace(row[a], static_cast<WeekdayPattern>(made.counts.size()));
        if (added) {
          // Here the size is still the new pattern's number, so 65535 is the last that fits. A
          // number the cast above has cut short is never stored in the table, as this throws
          // first.
          if (made.counts.size() > std::numeric_limits<WeekdayPattern>::max())
            throw std::overflow_error("too many weekday patterns");
          made.counts.push_back(row[a]);
        }
        table[static_cast<std::size_t>(year)][a] = at->second;
      }
    }
    made.years.push_back(std::move(table));
  }
  return made;
}

void WriteCounts(std::ostream& out, const Patterns& made) {
  out << "const WeekdayCounts kWeekdayCounts[] = {\n";
  for (const WeekdayCounts counts : made.counts) out << counts << ",";
  out << "\n};\n\n";
}

template <typename Row>
void WriteRow(std::ostream& out, const Row& row) {
  out << "{";
  // The unary plus promotes a cell of a byte's size to int, which would otherwise print as a
  // character.
  for (const auto cell : row) out << +cell << ",";
  out << "},\n";
}

// Every table in full, ready to read.
void WriteFull(std::ostream& out, const Patterns& made) {
  WriteCounts(out, made);
  out << "const YearPatterns kPatterns[kAllRuleSets.size()] = {\n";
  for (const auto& table : made.years) {
    out << "{\n";
    for (std::size_t area = 0; area < kAreaCount; ++area) {
      // The rows are held by year and then area, but YearPatterns is laid out by area and then
      // year, so each area's column is gathered into a row of its own.
      std::vector<WeekdayPattern> years;
      years.reserve(table.size());
      for (const auto& row : table) years.push_back(row[area]);
      WriteRow(out, years);
    }
    out << "},\n";
  }
  out << "};\n\nconst BlockSums kHolidaysBefore[kAllRuleSets.size()] = {\n";
  struct RuleSetTables {
    YearPatterns patterns;
    BlockSums sums;
  };
  // On the heap because the patterns alone take two bytes a year for each area, too much to put on
  // the stack. The one object is reused: each rule set overwrites all of the patterns before they
  // are summed.
  const auto tables = std::make_unique<RuleSetTables>();
  for (const auto& table : made.years) {
    for (std::size_t year = 0; year < table.size(); ++year)
      for (std::size_t area = 0; area < kAreaCount; ++area) tables->patterns[area][year] = table[year][area];
    SumBlocks(made.counts.data(), tables->patterns, tables->sums);
    out << "{\n";
    for (const auto& area : tables->sums) {
      out << "{";
      for (const auto& block : area) {
        out << "{";
        for (const std::int32_t sum : block) out << sum << ",";
        out << "},";
      }
      out << "},\n";
    }
    out << "},\n";
  }
  // Closes the unnamed namespace that main opened, so that the tables stay private to the
  // generated source while YearTables can be linked from outside.
  out << "};\n\n}  // namespace\n\nconst YearTableData& YearTables() {\n"
         "  static constexpr YearTableData tables{kWeekdayCounts, kPatterns, kHolidaysBefore};\n"
         "  return tables;\n}\n\n";
}

// Only the distinct rows and which one each year takes: a few kilobytes,
// for year_tables_unpacked.cpp to unpack.
void WritePacked(std::ostream& out, const Patterns& made) {
  // Shared by the rule sets, so a row that occurs under both is written once. Year 0 of the first
  // rule set comes first, which makes row 0 the one without holidays.
  std::map<std::array<WeekdayPattern, kAreaCount>, std::size_t> rowIndex;
  std::vector<std::array<WeekdayPattern, kAreaCount>> rows;
  std::vector<std::vector<std::size_t>> yearRows;
  for (const auto& table : made.years) {
    std::vector<std::size_t> indices;
    for (const auto& row : table) {
      const auto [at, added] = rowIndex.emplace(row, rows.size());
      if (added) rows.push_back(row);
      indices.push_back(at->second);
    }
    yearRows.push_back(std::move(indices));
  }
  // A DistinctRow numbers rows 0 to 255, so 256 rows still fit. Adding a std::size_t keeps the
  // comparison unsigned and wide enough.
  if (rows.size() > std::numeric_limits<DistinctRow>::max() + std::size_t{1})
    throw std::overflow_error("too many distinct year rows");
  WriteCounts(out, made);
  out << "const WeekdayPattern kDistinctRows[][kAreaCount] = {\n";
  for (const auto& row : rows) WriteRow(out, row);
  out << "};\n\nconst DistinctRow kYearRows[kAllRuleSets.size()][kLastYear + 1] = {\n";
  for (const auto& indices : yearRows) WriteRow(out, indices);
  // A const object at namespace scope is normally private to its source file. The header included
  // at the top of the output declares this one extern, which lets other sources link to it.
  out << "};\n\n}  // namespace\n\nconst PackedYearTables kPackedYearTables{kWeekdayCounts, kDistinctRows, "
         "kYearRows};\n\n";
}

}  // namespace
}  // namespace datumwerk

int main(int argc, char** argv) {
  const bool packed = argc == 3 && std::string(argv[1]) == "--packed";
  if (argc != 2 && !packed) {
    std::cerr << "usage: make_year_tables [--packed] OUT.cpp\n";
    return 2;
  }
  // Written beside the target and renamed, so a failed run leaves no half table.
  const std::string target = argv[argc - 1];
  // In the target's own directory, so that the rename does not have to cross file systems.
  const std::string temporary = target + ".tmp";
  {
    // Binary mode keeps the line ends the same on every platform. The enclosing block closes the
    // file before it is renamed.
    std::ofstream out(temporary, std::ios::binary);
    const datumwerk::Patterns made = datumwerk::MakePatterns();
    out << "// Made by make_year_tables at build time.\n#include \"internal/year_tables_packed.h\"\n\n"
           "namespace datumwerk {\nnamespace {\n\n";
    if (packed)
      datumwerk::WritePacked(out, made);
    else
      datumwerk::WriteFull(out, made);
    out << "}  // namespace datumwerk\n";
    // A stream keeps its failure state, so this one check also catches a file that could not be
    // opened and any earlier write that failed. The flush brings out errors still waiting in the
    // buffer.
    if (!out.flush()) {
      std::cerr << "make_year_tables: cannot write " << temporary << "\n";
      return 1;
    }
  }
  std::error_code error;
  // Replaces a target that already exists. With the error code passed in, a failure is reported
  // below instead of thrown, and the temporary file stays where it is.
  std::filesystem::rename(temporary, target, error);
  if (error) {
    std::cerr << "make_year_tables: cannot rename " << temporary << ": " << error.message() << "\n";
    return 1;
  }
  return 0;
}
