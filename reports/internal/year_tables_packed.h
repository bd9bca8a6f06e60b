// Internal to the reports library: the year tables in the small form that
// `make_year_tables --packed` writes, for builds that must stay small.
#pragma once

#include <cstdint>

#include "year_table_data.h"

namespace datumwerk {

// Over all years only about a hundred distinct rows of patterns occur: each
// year names one.
using DistinctRow = std::uint8_t;

struct PackedYearTables {
  const WeekdayCounts* weekdayCounts;
  const WeekdayPattern (*distinctRows)[kAreaCount];
  const DistinctRow (*yearRows)[kLastYear + 1];  // one per rule set, TableIndex order
};

extern const PackedYearTables kPackedYearTables;

}  // namespace datumwerk
