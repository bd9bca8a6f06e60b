// A request's body as a stream for a reader on another thread, while the
// network hands it over piece by piece: at most kHeldBytes wait in between,
// so a batch of any allowed size is counted in bounded memory as it arrives.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>
#include <streambuf>
#include <string>
#include <string_view>

namespace datumwerk {

class BodyStream : public std::streambuf {
 public:
  static constexpr std::size_t kHeldBytes = std::size_t{1} << 20;

  // Hands bytes to the reader; waits while kHeldBytes are still unread.
  void Push(std::string_view bytes);
  // No more bytes: the reader sees the end once it has read the rest.
  void End();
  // The reader stopped reading: Push no longer waits, and drops the bytes.
  void Abandon();

 protected:
  int_type underflow() override;

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<std::string> waiting_;
  std::size_t heldBytes_ = 0;
  bool ended_ = false;
  bool abandoned_ = false;
  std::string reading_;
};

}  // namespace datumwerk
