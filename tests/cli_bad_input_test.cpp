// The table of bad input, run in-process through RunCli.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "bad_input_cases.h"
#include "cli.h"

namespace datumwerk {
namespace {

TEST(BadInput, GivesOneGermanLineNamingTheValueAndNoOutput) {
  for (const BadInput& input : kBadInputs) {
    for (const std::vector<std::string>& args : CommandLines(input)) {
      const std::string call = testing::PrintToString(args);
      std::istringstream in;
      std::ostringstream out;
      std::ostringstream err;
      EXPECT_EQ(RunCli(args, in, out, err), 2) << call;
      EXPECT_EQ(out.str(), "") << call;
      const std::string message = err.str();
      EXPECT_EQ(message.rfind("datumwerk-cli: ", 0), 0u) << call << message;
      EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 1) << call << message;
      EXPECT_TRUE(message.ends_with("\n")) << call << message;
      EXPECT_NE(message.find(input.named), std::string::npos) << call << message;
    }
  }
}

}  // namespace
}  // namespace datumwerk
