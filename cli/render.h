// Internal to the command line: the reports as the text the program prints.
#pragma once

#include <string>

#include "reports.h"

namespace datumwerk {

enum class OutputFormat { text, csv, json };

// Working days of every region from start to end.
std::string CountReport(DayNumber start, DayNumber end, RuleSet rules, OutputFormat format);
// The holidays of one region from start to end, in display order.
std::string ListingReport(int region, DayNumber start, DayNumber end, RuleSet rules, OutputFormat format);
// The 43 regions with their numbers.
std::string RegionTable(OutputFormat format);

}  // namespace datumwerk
