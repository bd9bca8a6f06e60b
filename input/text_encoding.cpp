/*
 * Tells UTF-8 from Windows-1252 and converts text either way. Utf8SequenceLength holds the rules
 * of well-formed UTF-8; checking, detection and the conversion to Windows-1252 walk the text by
 * the length it returns and decide for themselves what a 0 means. One table of 32 code points
 * serves both directions, by index when decoding and by search when encoding. The functions keep
 * no state between calls.
 */
#include "text_encoding.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

namespace datumwerk {

namespace {

bool InRange(unsigned char byte, unsigned char low, unsigned char high) {
  return byte >= low && byte <= high;
}

// The code points of the bytes 0x80 to 0x9F; the rest of Windows-1252 is Latin-1.
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Three bytes at most, enough for code points up to U+FFFF, which covers the table and Latin-1.
// U+20AC becomes E2 82 AC.
void AppendUtf8(std::string& text, char32_t code) {
  if (code < 0x80) {
    text += static_cast<char>(code);
  } else if (code < 0x800) {
    text += static_cast<char>(0xC0 | (code >> 6));
    text += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    text += static_cast<char>(0xE0 | (code >> 12));
    text += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    text += static_cast<char>(0x80 | (code & 0x3F));
  }
}

}  // namespace

char32_t Utf8CodePoint(std::string_view sequence) {
  static constexpr std::array<unsigned char, 4> kLeadBits = {0x7F, 0x1F, 0x0F, 0x07};
  // The mask strips the length marker from the lead byte, so the sequence must be well formed and
  // one to four bytes long.
  char32_t code = static_cast<unsigned char>(sequence[0]) & kLeadBits[sequence.size() - 1];
  for (std::size_t i = 1; i < sequence.size(); ++i)
    code = (code << 6) | (static_cast<unsigned char>(sequence[i]) & 0x3F);
  return code;
}

std::size_t Utf8SequenceLength(std::string_view text) {
  // Reading past the end gives 0, which is no continuation byte, so a truncated sequence fails the
  // range checks below.
  const auto at = [&](std::size_t i) { return i < text.size() ? static_cast<unsigned char>(text[i]) : 0; };
  const unsigned char lead = at(0);
  if (lead < 0x80) return 1;
  unsigned char low = 0x80;
  unsigned char high = 0xBF;
  std::size_t length = 0;
  if (InRange(lead, 0xC2, 0xDF)) {
    length = 2;
  } else if (InRange(lead, 0xE0, 0xEF)) {
    length = 3;
    // Only the second byte's range depends on the lead: E0 and F0 raise its lower bound against
    // overlong forms, ED lowers the upper one against surrogates, F4 against code points past
    // U+10FFFF.
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (InRange(lead, 0xF0, 0xF4)) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  if (!InRange(at(1), low, high)) return 0;
  for (std::size_t i = 2; i < length; ++i)
    if (!InRange(at(i), 0x80, 0xBF)) return 0;
  return length;
}

bool IsUtf8(std::string_view text) {
  while (!text.empty()) {
    const std::size_t length = Utf8SequenceLength(text);
    if (length == 0) return false;
    text.remove_prefix(length);
  }
  return true;
}

TextEncoding DetectEncoding(std::string_view start) {
  bool multiByte = false;
  bool invalid = false;
  while (!start.empty()) {
    // ASCII, most of any file, eight bytes at a time.
    std::uint64_t word = 0;
    if (start.size() >= sizeof word) {
      std::memcpy(&word, start.data(), sizeof word);
      // No top bit set means eight ASCII bytes, whatever the byte order.
      if ((word & 0x8080808080808080) == 0) {
        start.remove_prefix(sizeof word);
        continue;
      }
    }
    const std::size_t length = Utf8SequenceLength(start);
    if (length == 0) {
      // A lead byte whose sequence the end cuts off: the next block holds the rest.
      const bool cut = start.size() < 4 && static_cast<unsigned char>(start[0]) >= 0xC2 &&
                       std::all_of(start.begin() + 1, start.end(),
                                   [](char c) { return InRange(static_cast<unsigned char>(c), 0x80, 0xBF); });
      if (cut) break;
      invalid = true;
      start.remove_prefix(1);
      continue;
    }
    multiByte = multiByte || length > 1;
    start.remove_prefix(length);
  }
  // "M\xFCller" has an invalid byte and no multi-byte character, so it is Windows-1252; a single
  // valid "ü" elsewhere would make it UTF-8.
  return invalid && !multiByte ? TextEncoding::windows1252 : TextEncoding::utf8;
}

std::string Windows1252ToUtf8(std::string_view text) {
  std::string utf8;
  utf8.reserve(text.size() + text.size() / 2);
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    AppendUtf8(utf8, InRange(byte, 0x80, 0x9F) ? kHighControls[byte - 0x80] : byte);
  }
  return utf8;
}

std::string Utf8ToWindows1252(std::string_view text) {
  std::string bytes;
  bytes.reserve(text.size());
  while (!text.empty()) {
    const std::size_t length = Utf8SequenceLength(text);
    const char32_t code = length == 0 ? U'?' : Utf8CodePoint(text.substr(0, length));
    // Skipping one byte after a failure yields one "?" per bad byte and ensures the loop ends.
    text.remove_prefix(length == 0 ? 1 : length);
    if (code < 0x80 || (code >= 0xA0 && code <= 0xFF)) {
      bytes += static_cast<char>(code);
      continue;
    }
    const auto high = std::find(kHighControls.begin(), kHighControls.end(), static_cast<char16_t>(code));
    // The cast above keeps only 16 bits: without the limit, U+120AC would match U+20AC and come
    // out as 0x80.
    bytes += code <= 0xFFFF && high != kHighControls.end()
                 ? static_cast<char>(0x80 + (high - kHighControls.begin()))
                 : '?';
  }
  return bytes;
}

}  // namespace datumwerk
