// Internal to the command line: what --help and --version print.
#pragma once

#include <string>
#include <string_view>

namespace datumwerk {

// The German help, with the number of regions filled in.
std::string HelpText();

// "datumwerk-cli VERSION" and a line end.
std::string_view VersionText();

}  // namespace datumwerk
