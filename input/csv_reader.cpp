#include "csv_reader.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <istream>

namespace datumwerk {

namespace {

constexpr std::size_t kBlockSize = 1 << 20;
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

enum class QuoteState { fieldStart, unquoted, quoted, quoteInQuoted };

// The one quote rule, for a record's end, its fields and the header's
// delimiter: a quote opens a field only as its first character; inside, a
// doubled quote is one quote and a single one closes the field.
constexpr QuoteState After(QuoteState state, char c, bool delimiter) {
  if (state == QuoteState::quoted) return c == '"' ? QuoteState::quoteInQuoted : QuoteState::quoted;
  if (c == '"' && state != QuoteState::unquoted) return QuoteState::quoted;  // opened, or doubled inside
  return delimiter ? QuoteState::fieldStart : QuoteState::unquoted;
}

constexpr std::uint64_t kLows = 0x7F7F7F7F7F7F7F7F;

// The bytes of word equal to c, each marked by its high bit.
constexpr std::uint64_t Equal(std::uint64_t word, char c) {
  const std::uint64_t bytes = word ^ (0x0101010101010101 * static_cast<unsigned char>(c));
  return ~(((bytes & kLows) + kLows) | bytes | kLows);
}

// How many bytes of text equal c, eight at a time.
std::size_t CountOf(std::string_view text, char c) {
  std::size_t count = 0;
  std::size_t i = 0;
  for (; i + 8 <= text.size(); i += 8) {
    std::uint64_t word = 0;
    std::memcpy(&word, text.data() + i, sizeof word);
    // One per marked byte, summed into the top byte.
    count += static_cast<std::size_t>(((Equal(word, c) >> 7) * 0x0101010101010101) >> 56);
  }
  return count +
         static_cast<std::size_t>(std::count(text.begin() + static_cast<std::ptrdiff_t>(i), text.end(), c));
}

}  // namespace

CsvReader::CsvReader(std::istream& in) : in_(in), block_(kBlockSize, '\0') {
  Refill();
  const std::string_view start(block_.data(), end_);
  if (start.starts_with(kByteOrderMark)) {
    byteOrderMark_ = true;
    position_ = kByteOrderMark.size();
  }
  utf16_ = start.starts_with("\xFF\xFE") || start.starts_with("\xFE\xFF");
  if (!byteOrderMark_) encoding_ = DetectEncoding(start);
}

bool CsvReader::Refill() {
  if (!in_) return false;
  in_.read(block_.data(), static_cast<std::streamsize>(block_.size()));
  position_ = 0;
  end_ = static_cast<std::size_t>(in_.gcount());
  nextLineFeed_ = nextCarriageReturn_ = nextQuote_ = kUnknown;
  return end_ > 0;
}

bool CsvReader::failed() const { return in_.bad(); }

std::size_t CsvReader::NextInBlock(char c, std::size_t& cached) {
  if (cached < position_ || cached == kUnknown) {
    const void* found = std::memchr(block_.data() + position_, c, end_ - position_);
    cached =
        found == nullptr ? end_ : static_cast<std::size_t>(static_cast<const char*>(found) - block_.data());
  }
  return cached;
}

// The state carries over from block to block: a quote at the end of a block
// may be the first of a doubled pair, a CR the first of a CRLF.
bool CsvReader::NextRecord(std::string_view& record) {
  pending_.clear();
  fault_ = RecordFault::none;
  QuoteState state = QuoteState::fieldStart;
  bool started = false;
  std::size_t length = 0;  // also past what pending_ keeps
  for (;;) {
    if (position_ == end_ && !Refill()) {
      if (!started) return false;
      if (state == QuoteState::quoted)
        fault_ = RecordFault::openQuote;
      else if (length > kMaxRecordBytes)
        fault_ = RecordFault::tooLong;
      record = fault_ == RecordFault::tooLong ? std::string_view() : std::string_view(pending_);
      return true;
    }
    if (skipLineFeed_) {
      skipLineFeed_ = false;
      if (block_[position_] == '\n') {
        ++position_;
        continue;
      }
    }
    started = true;
    const char* const begin = block_.data() + position_;
    const char* const stop = block_.data() + end_;
    if (pending_.empty() && length == 0) {
      // Most records hold no quote and no CR: they end at the next line
      // feed, or at a CR right before it. Anything else is read again below,
      // by the rule for all.
      const std::size_t lineFeed = NextInBlock('\n', nextLineFeed_);
      const std::size_t carriageReturn = NextInBlock('\r', nextCarriageReturn_);
      const std::size_t recordEnd = carriageReturn + 1 == lineFeed ? carriageReturn : lineFeed;
      if (lineFeed < end_ && recordEnd - position_ <= kMaxRecordBytes && carriageReturn >= recordEnd &&
          NextInBlock('"', nextQuote_) > lineFeed) {
        record = std::string_view(begin, recordEnd - position_);
        position_ = lineFeed + 1;
        ++line_;
        return true;
      }
    }
    const char* at = begin;
    for (; at != stop; ++at) {
      const char c = *at;
      if (state == QuoteState::quoted) {
        if (c == '\r' || (c == '\n' && !lastWasCarriageReturn_)) ++line_;
        lastWasCarriageReturn_ = c == '\r';
      } else if (c == '\n' || c == '\r') {
        break;
      } else if (c == '"') {
        if (state == QuoteState::fieldStart) openQuoteLine_ = line_;
        lastWasCarriageReturn_ = false;
      }
      state = After(state, c, IsDelimiter(c));
    }
    const std::string_view piece(begin, static_cast<std::size_t>(at - begin));
    position_ = static_cast<std::size_t>(at - block_.data());
    length += piece.size();
    const bool kept = length <= kMaxRecordBytes;
    if (at == stop) {
      if (kept) pending_ += piece;
      continue;
    }
    ++line_;
    skipLineFeed_ = *at == '\r';
    ++position_;  // past the line end
    if (!kept) {
      fault_ = RecordFault::tooLong;
      record = {};
    } else if (pending_.empty()) {
      record = piece;
    } else {
      pending_ += piece;
      record = pending_;
    }
    return true;
  }
}

std::size_t CsvReader::WholeRecords(std::size_t size) const {
  const char* const begin = block_.data() + position_;
  const auto lastLineFeedBefore = [&](std::size_t at) -> std::size_t {
    const std::size_t found = at == 0 ? std::string_view::npos : std::string_view(begin, at).rfind('\n');
    return found == std::string_view::npos ? 0 : found + 1;
  };
  std::size_t length = lastLineFeedBefore(size);
  if (const void* cr = std::memchr(begin, '\r', length))
    length = lastLineFeedBefore(static_cast<std::size_t>(static_cast<const char*>(cr) - begin));
  // Quote to quote: a quote that opens a field (first in it, after a
  // delimiter or a line feed) must be closed by one that is not doubled.
  for (std::size_t at = 0;;) {
    const void* quote = std::memchr(begin + at, '"', length - at);
    if (quote == nullptr) return length;
    const std::size_t open = static_cast<std::size_t>(static_cast<const char*>(quote) - begin);
    at = open + 1;
    if (open > 0 && begin[open - 1] != '\n' && !IsDelimiter(begin[open - 1])) continue;  // data
    for (;;) {
      const void* close = std::memchr(begin + at, '"', length - at);
      if (close == nullptr) return lastLineFeedBefore(open);  // open past the last line feed
      at = static_cast<std::size_t>(static_cast<const char*>(close) - begin) + 1;
      if (begin[at] != '"') break;  // not doubled: before the line feed that ends length
      ++at;
    }
  }
}

bool CsvReader::NextRecords(std::string& text, std::size_t room) {
  fault_ = RecordFault::none;
  if (skipLineFeed_ || (position_ == end_ && !Refill())) return false;
  const std::size_t length = WholeRecords(std::min(end_ - position_, room));
  if (length == 0) return false;
  const char* const begin = block_.data() + position_;
  line_ += CountOf(std::string_view(begin, length), '\n');
  text.append(begin, length);
  position_ += length;
  return true;
}

const std::vector<std::string_view>& CsvFields::operator()(std::string_view record) {
  fields_.clear();
  if (record.find('"') == std::string_view::npos) {
    // Nothing to unquote: the fields are views of the record.
    if (delimiters_[0] == delimiters_[1]) {
      for (std::size_t from = 0;;) {
        const std::size_t to = record.find(delimiters_[0], from);
        fields_.push_back(record.substr(from, to - from));
        if (to == std::string_view::npos) return fields_;
        from = to + 1;
      }
    }
    std::size_t from = 0;
    for (std::size_t i = 0; i < record.size(); ++i) {
      if (!IsDelimiter(record[i])) continue;
      fields_.push_back(record.substr(from, i - from));
      from = i + 1;
    }
    fields_.push_back(record.substr(from));
    return fields_;
  }
  unquoted_.clear();
  fieldEnds_.clear();
  QuoteState state = QuoteState::fieldStart;
  for (const char c : record) {
    const QuoteState next = After(state, c, IsDelimiter(c));
    if (next == QuoteState::fieldStart)
      fieldEnds_.push_back(unquoted_.size());
    else if (next == QuoteState::unquoted || (next == QuoteState::quoted && state != QuoteState::fieldStart))
      unquoted_ += c;  // not the quote that opens or closes the field
    state = next;
  }
  fieldEnds_.push_back(unquoted_.size());
  std::size_t from = 0;
  for (const std::size_t to : fieldEnds_) {
    fields_.emplace_back(unquoted_.data() + from, to - from);
    from = to;
  }
  return fields_;
}

std::string_view CsvFields::NextOfRun(std::string_view& run) {
  fields_.clear();
  const char* const begin = run.data();
  const char* const end = begin + run.size();
  const char* field = begin;
  const char* at = begin;
  // Eight bytes at a time, each line feed, quote and delimiter among them
  // marked; the run ends in a line feed, which stops the search.
  bool found = false;
  for (const char* word = begin; !found; word += 8) {
    std::uint64_t stops = 0;
    if (std::endian::native == std::endian::little && end - word >= 8) {
      std::uint64_t bytes = 0;
      std::memcpy(&bytes, word, sizeof bytes);
      stops = Equal(bytes, '\n') | Equal(bytes, '"') | Equal(bytes, delimiters_[0]) |
              (delimiters_[1] != delimiters_[0] ? Equal(bytes, delimiters_[1]) : 0);
    } else {
      for (std::size_t i = 0; i < 8 && word + i != end; ++i) {
        const char c = word[i];
        if (c == '\n' || c == '"' || IsDelimiter(c)) stops |= std::uint64_t{0x80} << (8 * i);
      }
    }
    for (; stops != 0; stops &= stops - 1) {
      at = word + std::countr_zero(stops) / 8;
      found = *at == '\n' || *at == '"';
      if (found) break;
      fields_.emplace_back(field, static_cast<std::size_t>(at - field));
      field = at + 1;
    }
  }
  quoted_ = *at == '"';
  if (!quoted_) {
    fields_.emplace_back(field, static_cast<std::size_t>(at - field));
    const std::string_view record(begin, static_cast<std::size_t>(at - begin));
    run.remove_prefix(record.size() + 1);
    return record;
  }
  // Rare: the record ends at the first line feed outside quotes.
  QuoteState state = QuoteState::fieldStart;
  for (at = begin; *at != '\n' || state == QuoteState::quoted; ++at)
    state = After(state, *at, IsDelimiter(*at));
  const std::string_view record(begin, static_cast<std::size_t>(at - begin));
  run.remove_prefix(record.size() + 1);
  (*this)(record);
  return record;
}

// Before the delimiter is known a quote opens a field after either one.
char HeaderDelimiter(std::string_view record) {
  std::size_t commas = 0;
  std::size_t semicolons = 0;
  QuoteState state = QuoteState::fieldStart;
  for (const char c : record) {
    state = After(state, c, c == ',' || c == ';');
    if (state != QuoteState::fieldStart) continue;
    commas += c == ',';
    semicolons += c == ';';
  }
  return semicolons > commas ? ';' : ',';
}

}  // namespace datumwerk
