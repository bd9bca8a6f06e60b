// Internal to the command line: the files a user names, opened by their
// UTF-8 names on every system.
#pragma once

#include <fstream>
#include <iosfwd>
#include <optional>
#include <string>

#include "command_line.h"

namespace datumwerk {

// Opens path for reading bytes. Gives the German line that says why it
// cannot be read instead: no such file, a folder, no permission.
std::optional<std::string> OpenInputFile(const std::string& path, std::ifstream& file);

// --frei-datei and --halb-datei as files, or standard input for "-", which
// only one of them and --batch can read.
class CommandLineDaysFiles : public DaysFiles {
 public:
  CommandLineDaysFiles(const CommandLine& line, std::istream& in) : line_(line), in_(in) {}
  [[nodiscard]] std::optional<std::string> Conflict(const Options& options) const override;
  [[nodiscard]] Parsed<DaysOff> Read(std::string_view option, const std::string& given) override;

 private:
  const CommandLine& line_;
  std::istream& in_;
};

// Writes bytes to the file of --ausgabe as WriteOutputFile does, or to out
// without one or for "-". Returns the exit code, as RunCli does; a message goes to err.
int WriteOutput(const std::string& bytes, const std::optional<std::string>& path, std::ostream& out,
                std::ostream& err);

}  // namespace datumwerk
