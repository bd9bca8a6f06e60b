/*
 * Passes bytes from a pushing thread to a reading one through a queue under one mutex, with one
 * condition variable for both sides.
 */
#include "body_stream.h"

namespace datumwerk {

void BodyStream::Push(std::string_view bytes) {
  std::unique_lock lock(mutex_);
  // The limit is checked before adding, so a push can exceed it by its own size.
  changed_.wait(lock, [this] { return heldBytes_ < kHeldBytes || abandoned_; });
  if (abandoned_ || bytes.empty()) return;
  waiting_.emplace_back(bytes);
  heldBytes_ += bytes.size();
  changed_.notify_all();
}

void BodyStream::End() {
  const std::lock_guard lock(mutex_);
  ended_ = true;
  changed_.notify_all();
}

void BodyStream::Abandon() {
  const std::lock_guard lock(mutex_);
  abandoned_ = true;
  waiting_.clear();
  heldBytes_ = 0;
  changed_.notify_all();
}

BodyStream::int_type BodyStream::underflow() {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [this] { return !waiting_.empty() || ended_ || abandoned_; });
  if (waiting_.empty()) return traits_type::eof();
  // The get area points into reading_, which therefore keeps the piece until the next call.
  reading_ = std::move(waiting_.front());
  waiting_.pop_front();
  heldBytes_ -= reading_.size();
  changed_.notify_all();
  setg(reading_.data(), reading_.data(), reading_.data() + reading_.size());
  return traits_type::to_int_type(reading_.front());
}

}  // namespace datumwerk
