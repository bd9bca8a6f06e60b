/*
 * Turns a request into a Reply by trying the table of question paths first, then the year page,
 * the OpenAPI document, the feeds and last the page's files. Questions go to AnswerQuestion as the
 * query text they came with; a feed first completes that text with its window, region and format,
 * then adds caching headers. The batch stands apart: a caller asks IsBatch first and hands the
 * body to BatchReply, because Respond refuses that path for every method. Nothing here changes
 * shared state.
 */
#include "routes.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <optional>
#include <sstream>
#include <stdexcept>

#include "answers.h"
#include "formats.h"
#include "input.h"
#include "openapi.h"
#include "service_limits.h"
#include "year_page.h"

namespace datumwerk {

namespace {

constexpr std::string_view kJson = "application/json; charset=utf-8";

// get stands for HEAD as well; Respond treats the two alike.
enum class Method { get, post };

constexpr std::string_view kBatchPath = "/v1/batch";

struct Route {
  std::string_view path;
  Method method;
};

// The questions answers/ takes, each under its own path.
constexpr std::array kAnswerRoutes{
    Route{"/v1/arbeitstage", Method::get}, Route{"/v1/frist", Method::get},
    Route{"/v1/feiertage", Method::get},   Route{"/v1/regionen", Method::get},
    Route{"/v1/jahresplan", Method::get},  Route{"/v1/zahl", Method::get},
    Route{kBatchPath, Method::post},
};

constexpr std::string_view kFeedPrefix = "/v1/feiertage/";
constexpr std::string_view kFeedSuffix = ".ics";
constexpr std::string_view kOpenApiPath = "/v1/openapi.json";
constexpr std::string_view kYearPagePath = "/v1/kalender";

struct PageType {
  PageFormat format;
  std::string_view contentType;
};
// YearPage looks the content type up here; a PageFormat without a row ends in its closing 500.
constexpr std::array kPageTypes{PageType{PageFormat::pdf, "application/pdf"},
                                PageType{PageFormat::svg, "image/svg+xml"},
                                PageType{PageFormat::png, "image/png"}};

// A calendar program asks again after a day; the window moves once a year.
constexpr std::string_view kFeedCacheControl = "public, max-age=86400";
// The feed's window: from last year to five years ahead.
constexpr int kFeedYearsBack = 1;
constexpr int kFeedYearsAhead = 5;
constexpr std::int64_t kSecondsPerDay = 86400;

// Gives 0 to 15, or -1 for a character that is no hex digit, which Decoded takes as "not an
// escape".
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// A query's name or value as a form sends it: %XX a byte, + a space.
std::string Decoded(std::string_view text) {
  std::string plain;
  plain.reserve(text.size());
  for (std::size_t at = 0; at < text.size(); ++at) {
    // An escape needs two characters after the %, so "100%" and "%zz" pass through unchanged.
    // "%C3" gives 12 * 16 + 3 = 195, one byte of a UTF-8 character. The second digit is only read
    // when the first is valid.
    const int high = text[at] == '%' && at + 2 < text.size() ? HexDigit(text[at + 1]) : -1;
    const int low = high >= 0 ? HexDigit(text[at + 2]) : -1;
    if (low >= 0) {
      plain += static_cast<char>(high * 16 + low);
      // Skips the two digits; the loop's own step passes the %.
      at += 2;
    } else {
      plain += text[at] == '+' ? ' ' : text[at];
    }
  }
  return plain;
}

// Every value the query gives name, in order.
std::vector<std::string> QueryValues(std::string_view query, std::string_view name) {
  std::vector<std::string> values;
  while (!query.empty()) {
    // min turns npos into the length, so the last pair needs no & behind it.
    const std::size_t end = std::min(query.find('&'), query.size());
    const std::string_view pair = query.substr(0, end);
    query.remove_prefix(std::min(end + 1, query.size()));
    const std::size_t equals = std::min(pair.find('='), pair.size());
    // Names are compared after decoding, so "v%6Fn=..." counts as von. A pair without = is a name
    // with an empty value, and "von=" likewise yields one empty string, not none.
    if (Decoded(pair.substr(0, equals)) == name)
      values.push_back(Decoded(pair.substr(std::min(equals + 1, pair.size()))));
  }
  return values;
}

// A listing beyond the limit, refused before it is written; dates that do
// not read are left to answers/ to name.
std::optional<Reply> SpanRefusal(std::string_view query) {
  std::optional<DayNumber> first;
  std::optional<DayNumber> last;
  for (const std::string& text : QueryValues(query, "von")) {
    const Parsed<DayNumber> day = ParseDate(text);
    if (!day.value) return std::nullopt;
    // With several von the earliest counts, and below the latest bis, so the span measured
    // encloses every one given.
    first = std::min(first.value_or(*day.value), *day.value);
  }
  for (const std::string& text : QueryValues(query, "bis")) {
    const Parsed<DayNumber> day = ParseDate(text);
    if (!day.value) return std::nullopt;
    last = std::max(last.value_or(*day.value), *day.value);
  }
  // Both end years count: 1951 to 2050 is 2050 - 1951 + 1 = 100 and passes, 1950 to 2050 is 101
  // and is refused. A missing end or a reversed span is not refused here and goes on to
  // AnswerQuestion.
  if (!first || !last || YearOf(*last) - YearOf(*first) + 1 <= kLimits.listingYears) return std::nullopt;
  return ErrorReply(400, "Der Dienst listet Feiertage für höchstens " + std::to_string(kLimits.listingYears) +
                             " Kalenderjahre auf einmal; " + IsoDateText(*first) + " bis " +
                             IsoDateText(*last) + " umfasst " +
                             std::to_string(YearOf(*last) - YearOf(*first) + 1));
}

// FNV-1a over the calendar without its DTSTAMP lines: the same holidays
// give the same tag whenever they are asked for.
std::string EntityTag(std::string_view calendar) {
  constexpr std::uint64_t kOffset = 14695981039346656037ULL;
  constexpr std::uint64_t kPrime = 1099511628211ULL;
  std::uint64_t hash = kOffset;
  while (!calendar.empty()) {
    // The line keeps its newline. Without one, npos is capped at size - 1 and the + 1 takes the
    // whole rest, so each round removes at least one byte and the loop ends.
    const std::size_t end = std::min(calendar.find('\n'), calendar.size() - 1) + 1;
    const std::string_view line = calendar.substr(0, end);
    calendar.remove_prefix(end);
    if (line.starts_with("DTSTAMP:")) continue;
    // The cast keeps bytes above 127 from being sign-extended where char is signed, which would
    // change the hash between platforms. The product wraps modulo 2^64, as FNV-1a intends.
    for (const char c : line) hash = (hash ^ static_cast<unsigned char>(c)) * kPrime;
  }
  constexpr std::string_view kHex = "0123456789abcdef";
  // Marked weak because two calendars with this tag may still differ in their DTSTAMP lines. The
  // shifts from 60 down to 0 write 16 digits, leading zeros included.
  std::string tag = "W/\"";
  for (int shift = 60; shift >= 0; shift -= 4) tag += kHex[(hash >> shift) & 0xF];
  return tag + '"';
}

// If-None-Match names the tag, or any; weak comparison, as for GET.
bool NamesTag(std::string_view ifNoneMatch, std::string_view tag) {
  // Drops the weakness mark on both sides, so "abc" and W/"abc" compare equal.
  const auto opaque = [](std::string_view text) {
    if (text.starts_with("W/")) text.remove_prefix(2);
    return text;
  };
  // Takes the header's list apart at its commas and trims blanks around each entry; an empty
  // header names nothing.
  while (!ifNoneMatch.empty()) {
    const std::size_t end = std::min(ifNoneMatch.find(','), ifNoneMatch.size());
    std::string_view one = ifNoneMatch.substr(0, end);
    ifNoneMatch.remove_prefix(std::min(end + 1, ifNoneMatch.size()));
    while (!one.empty() && (one.front() == ' ' || one.front() == '\t')) one.remove_prefix(1);
    while (!one.empty() && (one.back() == ' ' || one.back() == '\t')) one.remove_suffix(1);
    if (one == "*" || opaque(one) == opaque(tag)) return true;
  }
  return false;
}

Reply FromAnswer(Answer answer) {
  return {answer.status, std::move(answer.contentType), std::move(answer.body), {}};
}

// GET /v1/feiertage/DE-BY.ics: the holidays of last year to five years
// ahead, unless von or bis say otherwise, for calendar subscriptions.
Reply Feed(std::string_view code, const Request& request, std::int64_t nowSeconds) {
  // Even an empty "region=" is refused, since QueryValues returns an entry for it.
  for (const std::string_view fixed : {"region", "format"}) {
    if (!QueryValues(request.query, fixed).empty())
      return ErrorReply(400,
                        "Ein Feed nimmt die Region aus dem Pfad und ist immer iCalendar: der Parameter " +
                            Quoted(fixed) + " gehört nicht in seine Adresse");
  }
  // Whole days since 1970 in UTC: 31536000 seconds are 365 days, which gives 1971. In 2025 the
  // window below runs from 2024-01-01 to 2030-12-31.
  const int year = YearOf(DayNumberOf(1970, 1, 1) + static_cast<DayNumber>(nowSeconds / kSecondsPerDay));
  std::string query(request.query);
  const auto add = [&query](std::string_view name, std::string_view value) {
    if (!query.empty()) query += '&';
    query.append(name).append("=").append(value);
  };
  // An end that the request gives stays as it is, even if unreadable, so that the answer can name
  // the mistake. The clamps keep the default within the supported years.
  if (QueryValues(request.query, "von").empty())
    add("von", IsoDateText(DayNumberOf(std::max(year - kFeedYearsBack, kFirstYear), 1, 1)));
  if (QueryValues(request.query, "bis").empty())
    add("bis", IsoDateText(DayNumberOf(std::min(year + kFeedYearsAhead, kLastYear), 12, 31)));
  // Checked once both ends are filled in: a request giving only von=1900-01-01 is measured against
  // the default bis.
  if (std::optional<Reply> refusal = SpanRefusal(query)) return std::move(*refusal);
  add("region", code);
  add("format", "ics");
  Reply reply = FromAnswer(AnswerQuestion("/v1/feiertage", query));
  // An error goes out without a tag or Cache-Control, so the feed's day of caching is not granted
  // to it.
  if (reply.status != 200) return reply;
  std::string tag = EntityTag(reply.body);
  // The calendar is written in full before the tag can be compared; a match saves the transfer,
  // not the work. The headers are set afterwards, so a 304 carries them too.
  if (NamesTag(request.ifNoneMatch, tag)) {
    reply.status = 304;
    reply.contentType.clear();
    reply.body.clear();
  }
  reply.headers = {{"ETag", std::move(tag)}, {"Cache-Control", std::string(kFeedCacheControl)}};
  return reply;
}

// GET /v1/kalender: the year page as the command line draws it.
Reply YearPage(std::string_view query, std::int64_t nowSeconds) {
  const Parsed<YearPageQuestion> question = AskYearPage(query);
  if (!question.value) return ErrorReply(400, question.error);
  const Parsed<PageFormat> format = ParsePageFormat(question.value->format);
  if (!format.value) return ErrorReply(400, format.error);
  try {
    // Inside the try so that an invalid_argument from the stamp or the drawing becomes a 400 and a
    // runtime_error a 500.
    const std::int64_t stamp = DtstampSeconds(std::getenv("SOURCE_DATE_EPOCH"), nowSeconds);
    std::string page = YearPageFile(question.value->plan, *format.value, stamp);
    for (const PageType& type : kPageTypes)
      if (type.format == *format.value) return {200, std::string(type.contentType), std::move(page), {}};
  } catch (const std::invalid_argument& error) {
    return ErrorReply(400, error.what());
  } catch (const std::runtime_error& error) {
    return ErrorReply(500, error.what());
  }
  return ErrorReply(500, "Für das Format " + Quoted(question.value->format) + " gibt es keinen Inhaltstyp");
}

// HTTP requires a 405 to carry Allow: DELETE on /v1/frist gets "GET, HEAD", GET on the batch path
// gets "POST".
Reply MethodRefusal(std::string_view method, std::string_view path, Method allowed) {
  const std::string_view allow = allowed == Method::post ? "POST" : "GET, HEAD";
  Reply reply = ErrorReply(405, "Die Methode " + Quoted(method) + " gibt es für " + Quoted(path) +
                                    " nicht, nur " + std::string(allow));
  reply.headers = {{"Allow", std::string(allow)}};
  return reply;
}

}  // namespace

Reply ErrorReply(int status, std::string_view message) {
  return {status, std::string(kJson), JsonErrorText(message), {}};
}

Reply Respond(const Request& request, const Site& site, std::int64_t nowSeconds) {
  const bool reads = request.method == "GET" || request.method == "HEAD";
  const std::string_view path = request.path;
  for (const Route& route : kAnswerRoutes) {
    if (route.path != path) continue;
    // The batch's POST goes to BatchReply instead.
    if (route.method == Method::post || !reads) return MethodRefusal(request.method, path, route.method);
    // Only the listing has a span to limit here; Feed makes the same check itself.
    if (path == "/v1/feiertage") {
      if (std::optional<Reply> refusal = SpanRefusal(request.query)) return std::move(*refusal);
    }
    Reply reply = FromAnswer(AnswerQuestion(path, request.query));
    // iCalendar is stamped with the moment it is written.
    reply.lasting = reply.status == 200 && !reply.contentType.starts_with("text/calendar");
    return reply;
  }
  // Stands before the remaining paths, so a POST to an unknown path gets 405, not 404.
  if (!reads) return MethodRefusal(request.method, path, Method::get);
  if (path == kYearPagePath) return YearPage(request.query, nowSeconds);
  if (path == kOpenApiPath) return {200, std::string(kJson), std::string(OpenApiDocument()), {}};
  if (path.starts_with(kFeedPrefix) && path.ends_with(kFeedSuffix) &&
      path.size() > kFeedPrefix.size() + kFeedSuffix.size()) {
    // For "/v1/feiertage/DE-BY.ics" this takes 23 - 14 - 4 = 5 characters from position 14: DE-BY.
    // The length test above rules out an empty code.
    const std::string_view code =
        path.substr(kFeedPrefix.size(), path.size() - kFeedPrefix.size() - kFeedSuffix.size());
    if (code.find('/') == std::string_view::npos) return Feed(code, request, nowSeconds);
  }
  // Ahead of the site lookup, so a page file under /v1/ is never served.
  if (path.starts_with("/v1/"))
    return ErrorReply(404, "Unbekannter Pfad " + Quoted(path) + " (siehe /v1/openapi.json)");
  // The path is only a key in the map and is looked up exactly as sent; "/" alone is mapped to an
  // index page, subfolders are not.
  const auto file = site.find(path == "/" ? std::string_view("/index.html") : path);
  if (file != site.end()) return {200, file->second.contentType, file->second.body, {}};
  if (site.empty())
    return ErrorReply(
        404, "Die Seite ist nicht installiert; die Fragen beantwortet /v1/ (siehe /v1/openapi.json)");
  return ErrorReply(404, "Unbekannter Pfad " + Quoted(path));
}

bool IsBatch(std::string_view method, std::string_view path) {
  return method == "POST" && path == kBatchPath;
}

Reply BatchReply(std::string_view query, std::istream& body) {
  std::ostringstream rows;
  Answer answer = AnswerBatch(query, body, rows);
  // The collected rows become the body only on success and when the answer brings none of its own;
  // with any other status they are dropped.
  if (answer.status == 200 && answer.body.empty()) answer.body = std::move(rows).str();
  return FromAnswer(std::move(answer));
}

std::vector<std::string_view> ServiceRoutes() {
  // These three are listed by hand and must follow changes in Respond; the table's paths follow by
  // themselves.
  std::vector<std::string_view> paths{"/v1/feiertage/{region}.ics", kYearPagePath, kOpenApiPath};
  for (const Route& route : kAnswerRoutes) paths.push_back(route.path);
  return paths;
}

}  // namespace datumwerk
