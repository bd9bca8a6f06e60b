#include <gtest/gtest.h>

#include "reports.h"

namespace datumwerk {
namespace {

TEST(ResultListLines, Bayern2014) {
  const auto lines = ResultListLines(DayNumberOf(2014, 1, 1), DayNumberOf(2014, 12, 31));
  ASSERT_EQ(lines.size(), 48u);
  EXPECT_EQ(lines[6], "Bayern\t249   (12)");
}

}  // namespace
}  // namespace datumwerk
