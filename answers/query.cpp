/*
 * Splits a URL query into pieces at "&" and each piece at its first "=", and decodes the halves
 * only then, so that %26 and %3D stay part of a name or value. The first bad escape ends the
 * reading with its message; repeated and unknown names are passed on.
 */
#include "query.h"

namespace datumwerk {

namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

Parsed<std::string> Decoded(std::string_view text) {
  std::string decoded;
  decoded.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '+') {
      decoded += ' ';
    } else if (text[i] != '%') {
      decoded += text[i];
    } else {
      // low is read only if high is a digit, so this one bounds check covers both; "%2" at the end
      // fails here.
      const int high = i + 2 < text.size() ? HexDigit(text[i + 1]) : -1;
      const int low = high >= 0 ? HexDigit(text[i + 2]) : -1;
      if (low < 0)
        return {std::nullopt,
                "Ungültige Prozentkodierung " + Quoted(text.substr(i, 3)) + " in der Anfrage: erwartet %XX"};
      decoded += static_cast<char>(high * 16 + low);
      i += 2;
    }
  }
  return {std::move(decoded), {}};
}

}  // namespace

Parsed<std::vector<Parameter>> ReadQuery(std::string_view query) {
  std::vector<Parameter> parameters;
  while (!query.empty()) {
    const std::size_t end = query.find('&');
    const std::string_view piece = query.substr(0, end);
    // Without the test, npos + 1 would wrap to 0, remove nothing and loop forever.
    query.remove_prefix(end == std::string_view::npos ? query.size() : end + 1);
    if (piece.empty()) continue;
    const std::size_t equals = piece.find('=');
    Parsed<std::string> name = Decoded(piece.substr(0, equals));
    if (!name.value) return {std::nullopt, name.error};
    Parsed<std::string> value =
        Decoded(equals == std::string_view::npos ? std::string_view() : piece.substr(equals + 1));
    if (!value.value) return {std::nullopt, value.error};
    parameters.push_back({std::move(*name.value), std::move(*value.value)});
  }
  return {std::move(parameters), {}};
}

}  // namespace datumwerk
