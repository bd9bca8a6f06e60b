// The year tables unpacked from their small form at first use: a few
// milliseconds once, instead of 2.7 MB in the program.
#include <memory>

#include "internal/year_tables_packed.h"

namespace datumwerk {

namespace {

struct Unpacked {
  YearPatterns patterns[kAllRuleSets.size()];
  BlockSums holidaysBefore[kAllRuleSets.size()];
};

std::unique_ptr<const Unpacked> Unpack() {
  auto tables = std::make_unique<Unpacked>();
  const PackedYearTables& packed = kPackedYearTables;
  for (std::size_t rules = 0; rules < kAllRuleSets.size(); ++rules) {
    for (int year = 0; year <= kLastYear; ++year) {
      const auto& row = packed.distinctRows[packed.yearRows[rules][year]];
      for (std::size_t area = 0; area < kAreaCount; ++area) tables->patterns[rules][area][year] = row[area];
    }
    SumBlocks(packed.weekdayCounts, tables->patterns[rules], tables->holidaysBefore[rules]);
  }
  return tables;
}

}  // namespace

const YearTableData& YearTables() {
  static const std::unique_ptr<const Unpacked> tables = Unpack();
  static const YearTableData data{kPackedYearTables.weekdayCounts, tables->patterns, tables->holidaysBefore};
  return data;
}

}  // namespace datumwerk
