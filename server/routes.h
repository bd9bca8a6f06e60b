// The service's answer to one HTTP request, without the network: the
// questions of answers/ as they are, plus what only a service has: calendar
// feeds with caching headers, the year page, the OpenAPI document, the page's
// files and the span limit. Pure over its arguments, so that a fuzzer can
// drive it.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace datumwerk {

struct Request {
  std::string_view method;  // GET, HEAD, POST ...
  std::string_view path;    // as sent: before '?', percent-encoded
  std::string_view query;   // after '?', percent-encoded
  std::string_view ifNoneMatch;
};

struct Reply {
  int status = 200;
  std::string contentType;
  std::string body;
  std::vector<std::pair<std::string, std::string>> headers;  // beside Content-Type
  // The same request gets the same bytes as long as the program runs.
  bool lasting = false;
};

// The browser page's files by path ("/index.html"), read once at start.
struct SiteFile {
  std::string contentType;
  std::string body;
};
using Site = std::map<std::string, SiteFile, std::less<>>;

// A reply of status with {"fehler": message}.
[[nodiscard]] Reply ErrorReply(int status, std::string_view message);

// What the service answers to request at nowSeconds (since 1970-01-01 UTC,
// for the feeds' window of years); every request but the batch's.
[[nodiscard]] Reply Respond(const Request& request, const Site& site, std::int64_t nowSeconds);

// POST /v1/batch, whose body is not held whole but read by BatchReply as it
// arrives, on a thread of its own.
[[nodiscard]] bool IsBatch(std::string_view method, std::string_view path);
[[nodiscard]] Reply BatchReply(std::string_view query, std::istream& body);

// Every path Respond answers under /v1, for the OpenAPI document's test.
[[nodiscard]] std::vector<std::string_view> ServiceRoutes();

}  // namespace datumwerk
