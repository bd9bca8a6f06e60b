// Internal to formats: the pieces of an iCalendar file that need care, apart
// so that they can be tested on their own.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace datumwerk {

// A TEXT value: backslash, semicolon, comma and line feed escaped.
std::string IcsText(std::string_view text);

// A whole content line ("NAME;PARAM=x:value"), folded so that no line exceeds
// 75 octets without a UTF-8 character split across lines, each line ending in CRLF.
std::string IcsContentLine(std::string_view line);

// yyyymmddThhmmssZ. Precondition: 0 <= seconds <= kLastStampSeconds.
std::string IcsUtcTime(std::int64_t seconds);

}  // namespace datumwerk
