// Internal to the command line: how its German messages cite the user's input.
#pragma once

#include <string>
#include <string_view>

namespace datumwerk {

// Control characters appear as \xNN, so that a message stays one line and
// the input cannot steer the terminal.
inline std::string Quoted(std::string_view text) {
  static constexpr std::string_view kHex = "0123456789ABCDEF";
  std::string quoted = "„";
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte != 0x7F) {
      quoted += c;
    } else {
      quoted += "\\x";
      quoted += kHex[byte >> 4];
      quoted += kHex[byte & 0xF];
    }
  }
  return quoted + "“";
}

}  // namespace datumwerk
