#include "batch_command.h"

#include <fstream>
#include <ostream>

#include "cli.h"
#include "command_settings.h"
#include "input_file.h"

namespace datumwerk {

int BatchCommand(const CommandLine& line, std::istream& in, std::ostream& out, std::ostream& err) {
  std::optional<std::string> error;
  const Parsed<Settings> settings = ReadSettings(line, in);
  if (!line.unknown.empty())
    error = "Unbekannte Option " + Quoted(line.unknown.front());
  else if (line.regions || line.regionGiven || line.formatGiven || line.deadlineGiven)
    error = std::string("Die Option --batch schließt ") +
            (line.regions       ? "--regions"
             : line.regionGiven ? "--region"
             : line.formatGiven ? "--format"
                                : "--frist") +
            " aus";
  else if (!line.dates.empty())
    error = "Überzähliges Argument " + Quoted(line.dates.front()) + ": --batch nimmt die Daten aus der Datei";
  else if (!settings.value)
    error = settings.error;
  else
    error = CsvOptionError(line, CsvWritten::batch);
  if (error) {
    err << "datumwerk-cli: " << *error << "\n";
    return 2;
  }
  const BatchOutput written{line.delimiterGiven ? std::optional<char>(line.delimiter.front()) : std::nullopt,
                            line.byteOrderMark, line.formulaGuard};
  if (line.batch == "-") return RunBatch(in, settings.value->calendar, out, err, written);
  std::ifstream file;
  if (const std::optional<std::string> cannot = OpenInputFile(line.batch, file)) {
    err << "datumwerk-cli: " << *cannot << "\n";
    return 2;
  }
  return RunBatch(file, settings.value->calendar, out, err, written);
}

}  // namespace datumwerk
