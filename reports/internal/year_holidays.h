// Internal to the reports library: the distinct holiday days of area-years
// on one work week. The dates of a year's kinds (Easter and every feast
// that follows it) are worked out once for all areas and both rule sets and
// kept for every year asked, so that rows anywhere in the years 1 to 9999
// cost what rows in one era cost; each area takes from them the kinds it
// keeps that year.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "reports.h"
#include "year_table_data.h"
#include "year_tables.h"

namespace datumwerk {

class YearHolidayCache {
 public:
  explicit YearHolidayCache(const WorkWeek& week) : week_(week) {}

  // The holidays on the work week from 01.01.0001 to the day before `day`
  // (up to the day after 31.12.9999).
  std::int32_t Before(Area area, RuleSet rules, DayNumber day);
  // From start to end, both included (start <= end + 1).
  std::int32_t Between(Area area, RuleSet rules, DayNumber start, DayNumber end);
  // In the years before `year` (1 to 10000).
  std::int32_t YearsBefore(Area area, RuleSet rules, int year);

 private:
  // A year's kinds: each date as days after 1 January, and which of them
  // fall on the work week.
  struct YearKinds {
    KindSet onWeek = 0;
    std::array<std::uint16_t, kKindCount + 1> offsets{};  // by kind number, 0 unused
    bool made = false;
  };
  // Years in blocks made when first asked: a question about a few years
  // holds a few blocks, one about all of them 0.8 MB.
  static constexpr int kYearsPerBlock = 64;
  using YearBlock = std::array<YearKinds, kYearsPerBlock>;

  // One area-year: the kinds it keeps on the work week, each date once
  // (of two kinds on one day the lower), and its holidays in the years
  // before, once asked. Rows of one era find theirs here.
  struct AreaYear {
    std::int32_t key = -1;  // none
    std::int32_t before = -1;
    KindSet distinct = 0;
  };
  // 2^14 entries (256 kB) hold 174 years of every area under both rule sets.
  static constexpr std::size_t kMaxAreaYears = std::size_t{1} << 14;

  const YearKinds& KindsOf(int year);
  AreaYear& Of(Area area, RuleSet rules, int year);
  // The distinct holidays from start to end, both in year (1 to 9999).
  std::int32_t InYear(Area area, RuleSet rules, int year, DayNumber start, DayNumber end);

  // An area asked this often sums its holidays before each block of years
  // once (1.3 kB): a row far from the last then reads the sum from the
  // processor's cache.
  static constexpr std::uint32_t kAsksBeforeBlockSums = 64;
  struct Calendar {
    std::uint32_t asks = 0;
    std::unique_ptr<BlockHolidayDays> blockSums;
  };

  WorkWeek week_;
  std::array<std::unique_ptr<YearBlock>, kLastYear / kYearsPerBlock + 1> blocks_;
  std::array<Calendar, kAllRuleSets.size() * kAreaCount> calendars_;
  std::vector<AreaYear> areaYears_;
  std::size_t usedAreaYears_ = 0;
};

}  // namespace datumwerk
