// Internal to the answers: a URL query read into names and values.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "input.h"

namespace datumwerk {

struct Parameter {
  std::string name;
  std::string value;
};

// "a=1&b=x+y%21" into its parameters in order, percent-decoded with + as a
// space; a piece without "=" has an empty value, empty pieces are skipped.
// The message names a bad percent escape.
[[nodiscard]] Parsed<std::vector<Parameter>> ReadQuery(std::string_view query);

}  // namespace datumwerk
