/*
 * Runs a CSV count from the command line: it refuses unknown options, has the remaining ones
 * checked, picks standard input or a file and passes the stream on. Problems found before the
 * count give one line on err and exit code 2.
 */
#include "batch_command.h"

#include <fstream>
#include <ostream>

#include "cli.h"
#include "input_file.h"

namespace datumwerk {

int RunBatch(std::istream& in, const CalendarSettings& settings, std::ostream& out, std::ostream& err,
             const BatchOutput& output) {
  const BatchEnd end = CountBatch(in, settings, out, output);
  // A code of 0 leaves err empty.
  if (end.code != 0) err << "datumwerk-cli: " << end.message << "\n";
  return end.code;
}

int BatchCommand(const CommandLine& line, std::istream& in, std::ostream& out, std::ostream& err) {
  if (!line.unknown.empty()) {
    err << "datumwerk-cli: Unbekannte Option " << Quoted(line.unknown.front()) << "\n";
    return 2;
  }
  CommandLineDaysFiles files(line, in);
  const Parsed<BatchQuestion> batch = AskBatch(line, files);
  if (!batch.value) {
    err << "datumwerk-cli: " << batch.error << "\n";
    return 2;
  }
  if (line.batch == "-") return RunBatch(in, batch.value->calendar, out, err, batch.value->output);
  // The options are checked first, so a wrong one is reported before the file is touched.
  std::ifstream file;
  if (const std::optional<std::string> cannot = OpenInputFile(line.batch, file)) {
    err << "datumwerk-cli: " << *cannot << "\n";
    return 2;
  }
  return RunBatch(file, batch.value->calendar, out, err, batch.value->output);
}

}  // namespace datumwerk
