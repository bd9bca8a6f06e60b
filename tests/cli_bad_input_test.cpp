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

// A name longer than any region's or place's is none of them, nor close to
// one: refused as it is, without suggestions, however long (100 KB once took
// minutes in the search for the closest names).
TEST(BadInput, ANameLongerThanAnyIsRefusedWithoutSuggestions) {
  std::string zuerich;
  while (zuerich.size() < 100000) zuerich += "Zürich ";
  for (const std::string& name :
       {std::string("Kanton Zürich und noch viel mehr als jeder Ortsname hat"), zuerich}) {
    std::istringstream in;
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(RunCli({"--region", name, "01.01.2025", "31.12.2025"}, in, out, err), 2);
    EXPECT_EQ(err.str(), "datumwerk-cli: Unbekannte Region „" + name +
                             "“: erwartet eine Nummer von 1 bis 43, einen Namen oder einen Code wie DE-BY\n");
  }
}

}  // namespace
}  // namespace datumwerk
