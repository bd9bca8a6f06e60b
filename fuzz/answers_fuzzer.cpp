// libFuzzer target for the answers of the page and the service. The input
// is a path, a query and a body, separated by NUL bytes. Whatever they hold,
// the answer is 200, 400 or 404 with a content type, an error is one JSON
// object with a message in valid UTF-8, and JSON answers are valid UTF-8.
// A broken promise aborts, so that libFuzzer keeps the input.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "answers.h"
#include "text_encoding.h"

namespace {

void Check(bool promise) {
  if (!promise) std::abort();
}

std::string_view NextPiece(std::string_view& input) {
  const std::size_t nul = input.find('\0');
  const std::string_view piece = input.substr(0, nul);
  input.remove_prefix(nul == std::string_view::npos ? input.size() : nul + 1);
  return piece;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace datumwerk;
  std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::string_view path = NextPiece(input);
  const std::string_view query = NextPiece(input);
  const Answer answer = AnswerQuestion(path, query, input);
  Check(answer.status == 200 || answer.status == 400 || answer.status == 404);
  Check(!answer.contentType.empty());
  const bool json = answer.contentType.starts_with("application/json");
  if (answer.status != 200) {
    Check(json);
    Check(answer.body.starts_with("{\"fehler\": \"") && answer.body.ends_with("\"}\n"));
    Check(answer.body.find('\n') == answer.body.size() - 1);
  }
  if (json) Check(IsUtf8(answer.body));
  return 0;
}
