// Internal to the command line: the arguments as CLI11 reads them, with
// German messages for what it rejects and checks for what it lets through.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "calendar.h"

namespace datumwerk {

// The options as given, unchecked; each ...Given says whether it was given.
struct CommandLine {
  bool help = false;
  bool version = false;
  bool regions = false;
  std::string region;
  std::string format = "text";
  std::string rules{RuleSetName(RuleSet::classic)};
  std::vector<std::string> dates;
  std::string batch;
  std::string deadline;  // the N of --frist
  std::string week;
  std::string daysOff;
  std::string daysOffFile;
  std::string halfDays;
  std::string halfDaysFile;
  std::string yearPage;              // the JAHR of --kalender
  std::string output;                // --ausgabe
  std::vector<std::string> unknown;  // options CLI11 did not recognise
  bool regionGiven = false;
  bool formatGiven = false;
  bool batchGiven = false;
  bool deadlineGiven = false;
  bool weekGiven = false;
  bool daysOffGiven = false;
  bool daysOffFileGiven = false;
  bool halfDaysGiven = false;
  bool halfDaysFileGiven = false;
  bool yearPageGiven = false;
  bool outputGiven = false;
  std::string delimiter;  // of CSV, from --trennzeichen
  bool delimiterGiven = false;
  bool byteOrderMark = false;
  bool formulaGuard = false;
};

// Fills the command line, or gives the German message for what CLI11 rejected.
std::optional<std::string> ReadCommandLine(const std::vector<std::string>& args, CommandLine& line);

}  // namespace datumwerk
