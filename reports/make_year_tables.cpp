// Writes the per-year holiday tables of year_table_data.h as C++ source, so
// that no run of the program has to build them. Usage: make_year_tables OUT.cpp
#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <limits>
#include <map>
#include <vector>

#include "calendar.h"
#include "year_table_data.h"

namespace datumwerk {
namespace {

using YearTable = std::vector<std::array<std::uint32_t, kAreaCount>>;

// Every region, then every place.
std::vector<Area> AllAreas() {
  std::vector<Area> areas(kAllRegions.begin(), kAllRegions.end());
  areas.insert(areas.end(), kAllPlaces.begin(), kAllPlaces.end());
  return areas;
}

// Distinct holiday days per weekday of each region and place in one year.
std::array<std::uint32_t, kAreaCount> YearRow(int year, RuleSet rules) {
  std::array<DayNumber, kKindCount + 1> kindDays{};
  for (int kind = 1; kind <= kKindCount; ++kind)
    kindDays[static_cast<std::size_t>(kind)] = KindDate(static_cast<Kind>(kind), year);
  std::array<std::uint32_t, kAreaCount> row{};
  for (const Area area : AllAreas()) {
    std::vector<DayNumber> days;
    const KindSet kinds = ObservedKinds(area, year, rules);
    for (int kind = 1; kind <= kKindCount; ++kind)
      if (kinds & KindBit(static_cast<Kind>(kind))) days.push_back(kindDays[static_cast<std::size_t>(kind)]);
    std::sort(days.begin(), days.end());
    days.erase(std::unique(days.begin(), days.end()), days.end());
    if (days.size() > kMostHolidaysInAYear)
      throw std::overflow_error("more holidays in a year than kMostHolidaysInAYear");
    std::array<std::uint32_t, 7> perWeekday{};
    for (const DayNumber day : days) ++perWeekday[static_cast<std::size_t>(WeekdayOf(day)) - 1];
    std::uint32_t packed = 0;
    for (std::size_t w = 0; w < 7; ++w) {
      if (perWeekday[w] >= 1u << kBitsPerWeekday)
        throw std::overflow_error("too many holidays on one weekday");
      packed |= perWeekday[w] << (kBitsPerWeekday * w);
    }
    row[area.index()] = packed;
  }
  return row;
}

void WriteTables(std::ostream& out) {
  out << "// Made by make_year_tables at build time.\n#include \"year_table_data.h\"\n\n"
         "namespace datumwerk {\n\n";
  std::vector<YearTable> years;
  for (const RuleSet rules : kAllRuleSets) {
    YearTable table(kLastYear + 1);
    for (int year = kFirstYear; year <= kLastYear; ++year)
      table[static_cast<std::size_t>(year)] = YearRow(year, rules);
    years.push_back(std::move(table));
  }
  // A few hundred distinct weekday counts recur over the years: each cell names one.
  std::map<std::uint32_t, std::size_t> patterns;
  std::vector<std::uint32_t> patternList;
  for (const YearTable& table : years)
    for (const auto& row : table)
      for (const std::uint32_t packed : row)
        if (patterns.emplace(packed, patternList.size()).second) patternList.push_back(packed);
  if (patternList.size() > std::numeric_limits<WeekdayPattern>::max() + std::size_t{1})
    throw std::overflow_error("too many weekday patterns");
  out << "const std::uint32_t kWeekdayCounts[] = {\n";
  for (const std::uint32_t packed : patternList) out << packed << ",";
  out << "\n};\n\nconst WeekdayPattern kYearHolidayPattern[kAllRuleSets.size()][kLastYear + 1][kAreaCount] = "
         "{\n";
  for (const YearTable& table : years) {
    out << "{\n";
    for (const auto& row : table) {
      out << "{";
      for (const std::uint32_t packed : row) out << patterns.at(packed) << ",";
      out << "},\n";
    }
    out << "},\n";
  }
  out << "};\n\nconst std::int32_t kHolidaysBeforeBlock[kAllRuleSets.size()][kBlockCount][kAreaCount][7] = "
         "{\n";
  for (const YearTable& table : years) {
    out << "{\n";
    std::array<std::array<std::int32_t, 7>, kAreaCount> sums{};
    for (int year = 0; year <= kLastYear; ++year) {
      if (year % kYearsPerBlock == 0) {
        out << "{";
        for (const auto& region : sums) {
          out << "{";
          for (const std::int32_t sum : region) out << sum << ",";
          out << "},";
        }
        out << "},\n";
      }
      for (std::size_t r = 0; r < kAreaCount; ++r)
        for (std::size_t w = 0; w < 7; ++w)
          sums[r][w] +=
              static_cast<std::int32_t>(table[static_cast<std::size_t>(year)][r] >> (kBitsPerWeekday * w) &
                                        ((1u << kBitsPerWeekday) - 1));
    }
    out << "},\n";
  }
  out << "};\n\n}  // namespace datumwerk\n";
}

}  // namespace
}  // namespace datumwerk

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: make_year_tables OUT.cpp\n";
    return 2;
  }
  // Written beside the target and renamed, so a failed run leaves no half table.
  const std::string target = argv[1];
  const std::string temporary = target + ".tmp";
  {
    std::ofstream out(temporary, std::ios::binary);
    datumwerk::WriteTables(out);
    if (!out.flush()) {
      std::cerr << "make_year_tables: cannot write " << temporary << "\n";
      return 1;
    }
  }
  std::error_code error;
  std::filesystem::rename(temporary, target, error);
  if (error) {
    std::cerr << "make_year_tables: cannot rename " << temporary << ": " << error.message() << "\n";
    return 1;
  }
  return 0;
}
