// Internal to the command line: the two encodings a person's CSV file comes
// in, UTF-8 and the Windows-1252 of a German Excel's "CSV (Trennzeichen-
// getrennt)".
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace datumwerk {

enum class TextEncoding { utf8, windows1252 };

// Length of the well-formed UTF-8 sequence at the start of text, or 0.
// Overlong forms, surrogates and code points past U+10FFFF are not well formed.
std::size_t Utf8SequenceLength(std::string_view text);

// The code point of a well-formed sequence.
char32_t Utf8CodePoint(std::string_view sequence);

bool IsUtf8(std::string_view text);

// Windows-1252 where start holds bytes that are no UTF-8 and not one UTF-8
// character past ASCII; else UTF-8, so that a UTF-8 file with a few bad bytes
// (a row typed in another program) stays UTF-8. A sequence cut off at its
// end does not count, as start may be the first block of a longer file.
TextEncoding DetectEncoding(std::string_view start);

// Every byte decoded; the five bytes Windows-1252 leaves open become the C1
// controls of the same value, as Windows decodes them.
std::string Windows1252ToUtf8(std::string_view text);
// What Windows-1252 cannot hold becomes "?", each byte that is no UTF-8 too.
std::string Utf8ToWindows1252(std::string_view text);

}  // namespace datumwerk
