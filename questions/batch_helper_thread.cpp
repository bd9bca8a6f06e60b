#include <exception>
#include <thread>
#include <utility>

#include "batch_helper.h"

namespace datumwerk {

struct BatchHelper::Work {
  std::thread thread;
  std::exception_ptr error;
};

BatchHelper::BatchHelper() : work_(std::make_unique<Work>()) {}

BatchHelper::~BatchHelper() {
  if (work_->thread.joinable()) work_->thread.join();
}

void BatchHelper::Start(std::function<void()> work) {
  work_->thread = std::thread([this, work = std::move(work)] {
    try {
      work();
    } catch (...) {
      work_->error = std::current_exception();
    }
  });
}

void BatchHelper::Wait() {
  if (work_->thread.joinable()) work_->thread.join();
  if (work_->error) std::rethrow_exception(std::exchange(work_->error, nullptr));
}

}  // namespace datumwerk
