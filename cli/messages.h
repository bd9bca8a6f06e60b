// Internal to the command line: how its German messages cite the user's input.
#pragma once

#include <string>
#include <string_view>

namespace datumwerk {

inline std::string Quoted(std::string_view text) { return "„" + std::string(text) + "“"; }

}  // namespace datumwerk
