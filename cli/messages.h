// Internal to the command line: how its German messages cite the user's input.
#pragma once

#include <string>
#include <string_view>

#include "reports.h"

namespace datumwerk {

// text in German quotes. Bytes that are no valid UTF-8, control characters
// (C0 and C1), line separators, invisible characters (zero widths, soft
// hyphen, byte-order mark) and those that change the direction of the text
// (U+202E) appear as \xNN per byte, so that a message stays one valid UTF-8
// line that shows what was given and the input cannot steer the terminal.
std::string Quoted(std::string_view text);

// text with A to Z in lower case, for option values in any case.
std::string AsciiLower(std::string_view text);

// "Die Frist von „n“ Arbeitstagen ab start liegt in Region nach dem 31.12.9999".
std::string DeadlineOutsideText(std::string_view n, DayNumber start, const DeadlineError& error);

}  // namespace datumwerk
