/*
 * Lets two lanes overlap: reading guards the input and hands out tickets, writing guards the
 * written count and the stop flag. Between Read and Write a lane holds neither lock. Write then
 * waits until written equals its ticket, so chunk 1 waits for chunk 0 even if formatted first.
 */
#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>

#include "batch_helper.h"

namespace datumwerk {

struct BatchLanes::State {
  std::mutex reading;
  std::size_t nextTicket = 0;  // under reading
  std::mutex writing;
  std::condition_variable turn;
  std::size_t written = 0;  // chunks written, under writing
  bool stopped = false;     // under writing

  bool Stopped() {
    const std::lock_guard<std::mutex> lock(writing);
    return stopped;
  }
  void Stop() {
    {
      const std::lock_guard<std::mutex> lock(writing);
      stopped = true;
    }
    // Wakes a lane waiting in Write, which would otherwise never return and block Run's join.
    turn.notify_all();
  }
};

BatchLanes::BatchLanes() : state_(std::make_unique<State>()) {}

BatchLanes::~BatchLanes() = default;

void BatchLanes::Run(bool helper, const std::function<void(bool helper)>& lane) {
  if (!helper) return lane(false);
  std::exception_ptr helperError;
  std::thread second([&] {
    try {
      lane(true);
    } catch (...) {
      // An exception leaving a thread's function would end the program, so it is kept for Run to
      // rethrow after the join.
      helperError = std::current_exception();
      state_->Stop();
    }
  });
  try {
    lane(false);
  } catch (...) {
    state_->Stop();
    // Destroying a thread that is still joinable calls std::terminate.
    second.join();
    throw;
  }
  second.join();
  if (helperError) std::rethrow_exception(helperError);
}

bool BatchLanes::Read(const std::function<bool()>& read, std::size_t& ticket) {
  const std::lock_guard<std::mutex> lock(state_->reading);
  if (state_->Stopped() || !read()) return false;
  // Counted only after a successful read, as a ticket without a chunk would stall later writes.
  ticket = state_->nextTicket++;
  return true;
}

bool BatchLanes::Write(std::size_t ticket, const std::function<bool()>& write) {
  {
    std::unique_lock<std::mutex> lock(state_->writing);
    state_->turn.wait(lock, [&] { return state_->written == ticket || state_->stopped; });
    if (state_->stopped) return false;
  }
  // The one lane whose turn it is: no other writes until written moves on.
  const bool wrote = write();
  {
    const std::lock_guard<std::mutex> lock(state_->writing);
    if (wrote)
      ++state_->written;
    else
      state_->stopped = true;
  }
  state_->turn.notify_all();
  return wrote;
}

}  // namespace datumwerk
