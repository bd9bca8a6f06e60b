/*
 * Rewrites UTF-8 names byte by byte so that typed and stored spellings can be compared.
 * ComposedLatin joins a letter and its combining mark through kCapitals, Folded lowers capitals,
 * and the two ASCII forms replace accented small letters through kAsciiLetters. The order matters:
 * Folded does not join marks, and InAscii has rows for small letters alone, so text is composed
 * first, then folded, then written in ASCII. The functions share nothing but constant tables and
 * return new strings. Bytes they do not recognise are copied unchanged, malformed UTF-8 included.
 */
#include "name_folding.h"

#include <array>
#include <cstdint>

namespace datumwerk {

namespace {

// mark and composed are code points, not UTF-8 bytes; AppendLatin1 encodes the result.
struct Composition {
  char base;
  std::uint16_t mark;  // the combining character
  std::uint16_t composed;
};

constexpr std::uint16_t kGrave = 0x300;
constexpr std::uint16_t kAcute = 0x301;
constexpr std::uint16_t kCircumflex = 0x302;
constexpr std::uint16_t kTilde = 0x303;
constexpr std::uint16_t kDiaeresis = 0x308;
constexpr std::uint16_t kRing = 0x30A;
constexpr std::uint16_t kCedilla = 0x327;

// The capitals of Latin-1; each small letter is 0x20 above its capital.
constexpr Composition kCapitals[] = {
    {'A', kGrave, 0xC0},     {'A', kAcute, 0xC1},      {'A', kCircumflex, 0xC2}, {'A', kTilde, 0xC3},
    {'A', kDiaeresis, 0xC4}, {'A', kRing, 0xC5},       {'C', kCedilla, 0xC7},    {'E', kGrave, 0xC8},
    {'E', kAcute, 0xC9},     {'E', kCircumflex, 0xCA}, {'E', kDiaeresis, 0xCB},  {'I', kGrave, 0xCC},
    {'I', kAcute, 0xCD},     {'I', kCircumflex, 0xCE}, {'I', kDiaeresis, 0xCF},  {'N', kTilde, 0xD1},
    {'O', kGrave, 0xD2},     {'O', kAcute, 0xD3},      {'O', kCircumflex, 0xD4}, {'O', kTilde, 0xD5},
    {'O', kDiaeresis, 0xD6}, {'U', kGrave, 0xD9},      {'U', kAcute, 0xDA},      {'U', kCircumflex, 0xDB},
    {'U', kDiaeresis, 0xDC}, {'Y', kAcute, 0xDD},
};

// 0 when no Latin-1 letter is the base with the mark; ÿ is the one small
// letter whose capital lies outside Latin-1.
std::uint16_t Composed(char base, std::uint16_t mark) {
  // A capital Y with this mark finds no row below and gives 0, so it stays a letter and a mark.
  if (base == 'y' && mark == kDiaeresis) return 0xFF;
  const bool small = base >= 'a' && base <= 'z';
  // The table is searched by capital and the case put back afterwards: u with U+0308 looks up U,
  // finds 0xDC and gives 0xFC, which is ü.
  const char capital = small ? static_cast<char>(base - 0x20) : base;
  for (const Composition& c : kCapitals)
    if (c.base == capital && c.mark == mark)
      return static_cast<std::uint16_t>(small ? c.composed + 0x20 : c.composed);
  return 0;
}

// The combining mark at text[i], U+0300 to U+036F (two bytes: CC or CD, then
// a continuation byte), or 0.
std::uint16_t MarkAt(std::string_view text, std::size_t i) {
  // i may equal the text's size, as when ComposedLatin asks for what follows the last letter.
  if (i + 1 >= text.size()) return 0;
  const auto lead = static_cast<unsigned char>(text[i]);
  const auto next = static_cast<unsigned char>(text[i + 1]);
  if ((lead != 0xCC && lead != 0xCD) || (next & 0xC0) != 0x80) return 0;
  // CC 88 gives (0x0C << 6) | 0x08 = 0x308, the diaeresis.
  const auto mark = static_cast<std::uint16_t>(((lead & 0x1F) << 6) | (next & 0x3F));
  // Lead byte CD reaches up to U+037F, past the last combining mark.
  return mark <= 0x36F ? mark : 0;
}

// Two-byte UTF-8, which fits the accented letters from 0xC0 to 0xFF: 0xFC becomes C3 BC.
void AppendLatin1(std::string& out, std::uint16_t c) {
  out += static_cast<char>(0xC0 | (c >> 6));
  out += static_cast<char>(0x80 | (c & 0x3F));
}

// The second byte of a small Latin-1 letter with an accent (after C3), its
// ASCII letters with umlauts as two letters, and without their dots.
struct AsciiLetter {
  unsigned char byte;
  std::string_view expanded;
  std::string_view stripped;
};

constexpr AsciiLetter kAsciiLetters[] = {
    {0x9F, "ss", "ss"}, {0xA0, "a", "a"}, {0xA1, "a", "a"},   {0xA2, "a", "a"}, {0xA3, "a", "a"},
    {0xA4, "ae", "a"},  {0xA5, "a", "a"}, {0xA6, "ae", "ae"}, {0xA7, "c", "c"}, {0xA8, "e", "e"},
    {0xA9, "e", "e"},   {0xAA, "e", "e"}, {0xAB, "e", "e"},   {0xAC, "i", "i"}, {0xAD, "i", "i"},
    {0xAE, "i", "i"},   {0xAF, "i", "i"}, {0xB1, "n", "n"},   {0xB2, "o", "o"}, {0xB3, "o", "o"},
    {0xB4, "o", "o"},   {0xB5, "o", "o"}, {0xB6, "oe", "o"},  {0xB8, "o", "o"}, {0xB9, "u", "u"},
    {0xBA, "u", "u"},   {0xBB, "u", "u"}, {0xBC, "ue", "u"},  {0xBD, "y", "y"}, {0xBF, "y", "y"},
};

const AsciiLetter* AsciiLetterOf(unsigned char byte) {
  for (const AsciiLetter& letter : kAsciiLetters)
    if (letter.byte == byte) return &letter;
  // Signs without a row, such as ÷ (C3 B7), end here and stay as they are.
  return nullptr;
}

std::string InAscii(std::string_view folded, bool expanded) {
  std::string ascii;
  // Enough for the whole result, since two bytes become at most two letters.
  ascii.reserve(folded.size());
  for (std::size_t i = 0; i < folded.size(); ++i) {
    const AsciiLetter* letter = static_cast<unsigned char>(folded[i]) == 0xC3 && i + 1 < folded.size()
                                    ? AsciiLetterOf(static_cast<unsigned char>(folded[i + 1]))
                                    : nullptr;
    if (letter == nullptr) {
      // After an unknown C3 pair just the lead byte is copied here; the next round copies the
      // second one.
      ascii += folded[i];
      continue;
    }
    ascii += expanded ? letter->expanded : letter->stripped;
    ++i;
  }
  return ascii;
}

}  // namespace

std::string ComposedLatin(std::string_view text) {
  std::string composed;
  composed.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    const std::uint16_t mark = letter ? MarkAt(text, i + 1) : 0;
    const std::uint16_t precomposed = mark != 0 ? Composed(c, mark) : 0;
    // A mark without a Latin-1 composition is not lost: the letter goes out alone and the mark's
    // bytes follow as ordinary bytes.
    if (precomposed == 0) {
      composed += c;
      continue;
    }
    AppendLatin1(composed, precomposed);
    // Skips the mark's two bytes; the loop itself steps over the letter.
    i += 2;
  }
  return composed;
}

// × (C3 97) has no lower form.
std::string Folded(std::string_view text) {
  // Can be changed in place, because a small letter takes as many bytes as its capital.
  std::string folded(text);
  for (std::size_t i = 0; i < folded.size(); ++i) {
    const auto c = static_cast<unsigned char>(folded[i]);
    if (c >= 'A' && c <= 'Z') {
      folded[i] = static_cast<char>(c + 32);
    } else if (c == 0xC3 && i + 1 < folded.size()) {
      const auto next = static_cast<unsigned char>(folded[i + 1]);
      // The range stops at 9E because 9F is ß, already small. Ü (C3 9C) becomes C3 BC.
      if (next >= 0x80 && next <= 0x9E && next != 0x97) folded[i + 1] = static_cast<char>(next + 0x20);
      ++i;
    }
  }
  return folded;
}

std::string AsciiExpanded(std::string_view folded) { return InAscii(folded, true); }

std::string AsciiStripped(std::string_view folded) { return InAscii(folded, false); }

}  // namespace datumwerk
