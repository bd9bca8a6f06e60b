// Internal to the batch: the threads that share its chunks of rows. Each
// reads a chunk in its turn, counts and formats it on its own, and writes it
// once every earlier chunk is written, so that the output keeps the input's
// order. Builds without threads, such as WebAssembly's, have the caller's
// thread alone.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>

namespace datumwerk {

class BatchLanes {
 public:
  BatchLanes();
  BatchLanes(const BatchLanes&) = delete;
  BatchLanes& operator=(const BatchLanes&) = delete;
  ~BatchLanes();

  // Runs lane on the caller's thread (lane(false)) and, with helper, on a
  // second one (lane(true)) at the same time; returns when both have and
  // rethrows what either threw. A lane that throws stops the other at its
  // next Read or Write.
  void Run(bool helper, const std::function<void(bool helper)>& lane);
  // Runs read, one lane at a time; its chunk's place in the output in ticket.
  // False when read found nothing or the lanes stop.
  bool Read(const std::function<bool()>& read, std::size_t& ticket);
  // Runs write once every chunk before ticket is written. False, and the
  // lanes stop, when write returns false; false too when they stopped.
  bool Write(std::size_t ticket, const std::function<bool()>& write);

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace datumwerk
