/*
 * Runs the batch on the caller's thread alone, so no locks are needed and Write may ignore its
 * ticket. Once write returns false, stopped stays set and each later Read or Write returns false.
 */
#include "batch_helper.h"

namespace datumwerk {

struct BatchLanes::State {
  std::size_t nextTicket = 0;
  bool stopped = false;
};

BatchLanes::BatchLanes() : state_(std::make_unique<State>()) {}

BatchLanes::~BatchLanes() = default;

void BatchLanes::Run(bool /*helper*/, const std::function<void(bool helper)>& lane) { lane(false); }

bool BatchLanes::Read(const std::function<bool()>& read, std::size_t& ticket) {
  if (state_->stopped || !read()) return false;
  ticket = state_->nextTicket++;
  return true;
}

bool BatchLanes::Write(std::size_t /*ticket*/, const std::function<bool()>& write) {
  if (state_->stopped) return false;
  state_->stopped = !write();
  return !state_->stopped;
}

}  // namespace datumwerk
