#include <utility>

#include "batch_helper.h"

namespace datumwerk {

struct BatchHelper::Work {
  std::function<void()> pending;
};

BatchHelper::BatchHelper() : work_(std::make_unique<Work>()) {}

BatchHelper::~BatchHelper() = default;

void BatchHelper::Start(std::function<void()> work) { work_->pending = std::move(work); }

void BatchHelper::Wait() {
  if (work_->pending) std::exchange(work_->pending, nullptr)();
}

}  // namespace datumwerk
