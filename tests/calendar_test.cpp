#include <gtest/gtest.h>

#include "calendar.h"

namespace datumwerk {
namespace {

TEST(DayNumberOf, FirstOfJanuary2014) { EXPECT_EQ(DayNumberOf(2014, 1, 1), 41640); }

}  // namespace
}  // namespace datumwerk
