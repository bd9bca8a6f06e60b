/*
 * Appends single values to a growing string in the quoting that CSV and JSON need. Both functions
 * first scan the value and copy it whole where nothing needs quoting or escaping; the character
 * loop runs only for the rest.
 */
#include "text_block.h"

#include <algorithm>

namespace datumwerk {

void AppendCsvField(std::string& text, std::string_view field, char delimiter) {
  // What counts as special depends on the delimiter: a;b is quoted under ';' but stays bare under
  // ','.
  const auto special = [delimiter](char c) { return c == delimiter || c == '"' || c == '\r' || c == '\n'; };
  if (std::none_of(field.begin(), field.end(), special)) {
    text += field;
    return;
  }
  text += '"';
  for (const char c : field) {
    if (c == '"') text += '"';
    text += c;
  }
  text += '"';
}

void AppendJsonString(std::string& text, std::string_view value) {
  static constexpr std::string_view kHex = "0123456789abcdef";
  text += '"';
  // The cast matters where char is signed: the bytes of an umlaut would be negative and count as
  // control characters.
  const auto plain = [](char c) { return c != '"' && c != '\\' && static_cast<unsigned char>(c) >= 0x20; };
  if (std::all_of(value.begin(), value.end(), plain)) {  // names almost always are
    text += value;
    text += '"';
    return;
  }
  for (const char c : value) {
    const auto byte = static_cast<unsigned char>(c);
    switch (c) {
      case '"':
        text += "\\\"";
        break;
      case '\\':
        text += "\\\\";
        break;
      case '\b':
        text += "\\b";
        break;
      case '\f':
        text += "\\f";
        break;
      case '\n':
        text += "\\n";
        break;
      case '\r':
        text += "\\r";
        break;
      case '\t':
        text += "\\t";
        break;
      default:
        if (byte < 0x20) {
          text += "\\u00";
          text += kHex[byte >> 4];
          text += kHex[byte & 0xF];
        } else {
          text += c;
        }
    }
  }
  text += '"';
}

}  // namespace datumwerk
