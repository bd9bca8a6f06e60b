// The module's door for the page: one question in, one answer out. The page
// writes the question's text into buffers it asks for, and reads the answer
// through the accessors until it deletes it.
#include <cstddef>
#include <cstdlib>
#include <string_view>

#include "answers.h"

namespace {

std::string_view View(const char* text, std::size_t size) { return {text, size}; }

}  // namespace

extern "C" {

__attribute__((export_name("buffer"))) char* Buffer(std::size_t size) {
  return static_cast<char*>(std::malloc(size == 0 ? 1 : size));
}

__attribute__((export_name("release"))) void Release(char* buffer) { std::free(buffer); }

__attribute__((export_name("answer"))) datumwerk::Answer* Answer(const char* path, std::size_t pathSize,
                                                                 const char* query, std::size_t querySize,
                                                                 const char* body, std::size_t bodySize) {
  return new datumwerk::Answer(
      datumwerk::AnswerQuestion(View(path, pathSize), View(query, querySize), View(body, bodySize)));
}

__attribute__((export_name("status"))) int Status(const datumwerk::Answer* answer) { return answer->status; }

__attribute__((export_name("content_type"))) const char* ContentType(const datumwerk::Answer* answer) {
  return answer->contentType.data();
}

__attribute__((export_name("content_type_size"))) std::size_t ContentTypeSize(
    const datumwerk::Answer* answer) {
  return answer->contentType.size();
}

__attribute__((export_name("body"))) const char* Body(const datumwerk::Answer* answer) {
  return answer->body.data();
}

__attribute__((export_name("body_size"))) std::size_t BodySize(const datumwerk::Answer* answer) {
  return answer->body.size();
}

__attribute__((export_name("delete_answer"))) void DeleteAnswer(const datumwerk::Answer* answer) {
  delete answer;
}

}  // extern "C"
