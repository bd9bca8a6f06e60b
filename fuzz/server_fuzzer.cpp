// libFuzzer target for the service's routes: the input is a request target,
// path and query as sent ("/v1/frist?von=...&n=3"), asked with GET. Every
// reply must carry a status the service documents, and every refusal must
// be a German line in JSON. A broken promise aborts, so that libFuzzer keeps
// the input.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "routes.h"

namespace datumwerk {
namespace {

void Check(bool promise) {
  if (!promise) std::abort();
}

// 2026-12-17 00:00 UTC: feeds at a fixed moment, so that a finding repeats.
constexpr std::int64_t kNow = 1797465600;

}  // namespace
}  // namespace datumwerk

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace datumwerk;
  const std::string_view target(reinterpret_cast<const char*>(data), size);
  const std::size_t mark = std::min(target.find('?'), target.size());
  static const Site site{{"/index.html", {"text/html; charset=utf-8", "<!doctype html>\n"}}};
  const Request request{"GET", target.substr(0, mark), target.substr(std::min(mark + 1, target.size())), "*"};
  const Reply reply = Respond(request, site, kNow);
  Check(reply.status == 200 || reply.status == 304 || reply.status == 400 || reply.status == 404 ||
        reply.status == 405);
  if (reply.status >= 400) {
    Check(reply.contentType == "application/json; charset=utf-8");
    Check(reply.body.starts_with("{\"fehler\": \"") && reply.body.ends_with("\"}\n"));
    Check(reply.body.find('\n') == reply.body.size() - 1);
  }
  return 0;
}
