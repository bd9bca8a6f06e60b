/*
 * Turns the argument list into a CommandLine by means of CLI11, with German messages for arguments
 * that cannot be read. The options are registered first, because the check of their forms looks
 * names up in them; then CLI11 parses, and its counts tell given options from defaults. Unknown
 * options are no error here: they are collected in the command line for the caller to report.
 */
#include "command_line.h"

#include <CLI/CLI.hpp>
#include <algorithm>

namespace datumwerk {

namespace {

// CLI11 words its errors in English, but each names the option concerned.
std::string GermanParseError(const CLI::ParseError& error, const CLI::App& app,
                             const std::vector<std::string>& args) {
  const std::string_view what = error.what();
  for (const CLI::Option* option : app.get_options()) {
    const std::string name = option->get_name();
    // The colon or space after the name keeps --frei from matching an error about --frei-datei.
    if (what.find(name + ":") == std::string_view::npos && what.find(name + " ") == std::string_view::npos)
      continue;
    // Counts both spellings, "--region X" and "--region=X". More than one means a repeated option;
    // otherwise the error is taken as a missing value.
    const auto given = std::count_if(args.begin(), args.end(), [&](const std::string& arg) {
      return arg == name || arg.rfind(name + "=", 0) == 0;
    });
    if (given > 1) return "Die Option " + name + " ist mehrfach angegeben";
    return "Der Option " + name + " fehlt ein Wert";
  }
  return "Die Befehlszeile ist ungültig (siehe datumwerk-cli --help)";
}

// What CLI11 lets through: a flag with a value (--regions=0), an empty value
// after "=" that makes CLI11 take the next argument instead, and an option it
// reads as a date (---region). Options end at "--"; the argument after an
// option that takes a value is that value. Gives the message, or collects
// the options of unknown name in unknown.
std::optional<std::string> CheckOptionForms(const CLI::App& app, const std::vector<std::string>& args,
                                            std::vector<std::string>& unknown) {
  for (std::size_t i = 0; i < args.size() && args[i] != "--"; ++i) {
    const std::string& arg = args[i];
    // A lone "-" is a value, as in --batch -, and not an option.
    if (arg.size() < 2 || arg[0] != '-') continue;
    const bool isLong = arg[1] == '-';
    // A short option's name is its first two characters, so "-h5" is the flag -h with something
    // attached and is refused below.
    const std::size_t nameEnd = isLong ? arg.find('=') : 2;
    const std::string name = arg.substr(0, nameEnd);
    const CLI::Option* option = app.get_option_no_throw(name);
    if (option == nullptr) {
      // Kept whole, with any "=value", so that it can be matched with the arguments again later.
      if (isLong) unknown.push_back(arg);
      continue;
    }
    const bool isFlag = option->get_items_expected_max() == 0;
    if (isFlag && name.size() < arg.size()) return "Die Option " + name + " nimmt keinen Wert";
    if (isFlag) continue;
    // "--region X" has no "=", so the next argument is its value and is skipped, even if it starts
    // with a dash. "--region=" has its "=" at index 8 and a length of 9, so the value is missing.
    if (nameEnd == std::string::npos)
      ++i;
    else if (nameEnd + 1 == arg.size())
      return "Der Option " + name + " fehlt ein Wert";
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> ReadCommandLine(const std::vector<std::string>& args, CommandLine& line) {
  CLI::App app{"", "datumwerk-cli"};
  app.set_help_flag();  // the German help below replaces CLI11's
  // Makes CLI11 leave what it does not know in remaining() instead of throwing.
  app.allow_extras();
  // Options are bound to the fields of line by reference, so parsing writes straight into them;
  // after an error, line may be partly filled.
  app.add_flag("-h,--help", line.help);
  app.add_flag("--version", line.version);
  app.add_flag("--regions", line.regions);
  CLI::Option* region = app.add_option("--region", line.region);
  CLI::Option* format = app.add_option("--format", line.format);
  app.add_option("--regeln", line.rules);
  CLI::Option* batch = app.add_option("--batch", line.batch);
  CLI::Option* deadline = app.add_option("--frist", line.deadline);
  CLI::Option* week = app.add_option("--woche", line.week);
  CLI::Option* daysOff = app.add_option("--frei", line.daysOff);
  CLI::Option* daysOffFile = app.add_option("--frei-datei", line.daysOffFile);
  CLI::Option* halfDays = app.add_option("--halb", line.halfDays);
  CLI::Option* halfDaysFile = app.add_option("--halb-datei", line.halfDaysFile);
  CLI::Option* yearPage = app.add_option("--kalender", line.yearPage);
  CLI::Option* output = app.add_option("--ausgabe", line.output);
  CLI::Option* year = app.add_option("--jahr", line.year);
  CLI::Option* month = app.add_option("--monat", line.month);
  CLI::Option* only = app.add_option("--nur", line.only);
  CLI::Option* delimiter = app.add_option("--trennzeichen", line.delimiter);
  app.add_flag("--bom", line.byteOrderMark);
  app.add_flag("--formelschutz", line.formulaGuard);
  app.add_option("dates", line.dates);
  std::vector<std::string> unknown;
  // Has to run before parsing, while the arguments still show where an empty value stood.
  if (std::optional<std::string> error = CheckOptionForms(app, args, unknown)) return error;
  std::vector<std::string> reversed(args.rbegin(), args.rend());  // CLI11 takes them last first
  try {
    app.parse(reversed);
  } catch (const CLI::ParseError& error) {
    return GermanParseError(error, app, args);
  }
  // The counts exist only after parsing. They are needed because a field's value alone cannot tell
  // an option given with its default value from one left out.
  line.regionGiven = region->count() > 0;
  line.formatGiven = format->count() > 0;
  line.batchGiven = batch->count() > 0;
  line.deadlineGiven = deadline->count() > 0;
  line.weekGiven = week->count() > 0;
  line.daysOffGiven = daysOff->count() > 0;
  line.daysOffFileGiven = daysOffFile->count() > 0;
  line.halfDaysGiven = halfDays->count() > 0;
  line.halfDaysFileGiven = halfDaysFile->count() > 0;
  line.yearPageGiven = yearPage->count() > 0;
  line.outputGiven = output->count() > 0;
  line.yearGiven = year->count() > 0;
  line.monthGiven = month->count() > 0;
  line.onlyGiven = only->count() > 0;
  line.delimiterGiven = delimiter->count() > 0;
  for (const std::string& arg : app.remaining())
    if (arg != "--") unknown.push_back(arg);
  // The unknown options come from two sources that may overlap. Walking the arguments restores
  // their order and lists each occurrence once, even if both sources found it.
  for (const std::string& arg : args)  // in the order given
    if (std::find(unknown.begin(), unknown.end(), arg) != unknown.end()) line.unknown.push_back(arg);
  return std::nullopt;
}

}  // namespace datumwerk
