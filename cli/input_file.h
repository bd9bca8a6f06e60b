// Internal to the command line: the files a user names, opened by their
// UTF-8 names on every system.
#pragma once

#include <fstream>
#include <optional>
#include <string>

namespace datumwerk {

// Opens path for reading bytes. Gives the German line that says why it
// cannot be read instead: no such file, a folder, no permission.
std::optional<std::string> OpenInputFile(const std::string& path, std::ifstream& file);

}  // namespace datumwerk
