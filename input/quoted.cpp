#include <cstddef>

#include "input.h"
#include "text_encoding.h"

namespace datumwerk {

namespace {

// Characters that steer the terminal or the direction of the line, or that
// cannot be seen, so that "Bay\u200Bern" does not read as "Bayern".
constexpr char32_t kUnsafe[][2] = {
    {0x00, 0x1F},     {0x7F, 0x9F},      // C0, DEL and C1 controls
    {0xAD, 0xAD},     {0x34F, 0x34F},    // soft hyphen, combining grapheme joiner
    {0x61C, 0x61C},   {0x180E, 0x180E},  // Arabic letter mark, Mongolian vowel separator
    {0x200B, 0x200F},                    // zero widths, left-to-right and right-to-left marks
    {0x2028, 0x202E},                    // line and paragraph separators, embeddings and overrides
    {0x2060, 0x206F},                    // word joiner, invisible operators, isolates
    {0xFEFF, 0xFEFF}, {0xFFF9, 0xFFFB},  // zero-width no-break space, annotations
};

bool IsUnsafe(std::string_view sequence) {
  const char32_t code = Utf8CodePoint(sequence);
  for (const auto& [low, high] : kUnsafe)
    if (code >= low && code <= high) return true;
  return false;
}

void AppendEscaped(std::string& quoted, std::string_view bytes) {
  static constexpr std::string_view kHex = "0123456789ABCDEF";
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    quoted += "\\x";
    quoted += kHex[byte >> 4];
    quoted += kHex[byte & 0xF];
  }
}

}  // namespace

std::string Quoted(std::string_view text) {
  std::string quoted = "„";
  while (!text.empty()) {
    const std::size_t length = Utf8SequenceLength(text);
    const std::string_view sequence = text.substr(0, length == 0 ? 1 : length);
    if (length == 0 || IsUnsafe(sequence))
      AppendEscaped(quoted, sequence);
    else
      quoted += sequence;
    text.remove_prefix(sequence.size());
  }
  return quoted + "“";
}

std::string AsciiLower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return lower;
}

}  // namespace datumwerk
