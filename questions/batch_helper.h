// Internal to the batch: a second core for one chunk of rows while the
// caller works another. Builds without threads, such as WebAssembly's, run
// the work on the caller's thread when it waits.
#pragma once

#include <functional>
#include <memory>

namespace datumwerk {

class BatchHelper {
 public:
  BatchHelper();
  BatchHelper(const BatchHelper&) = delete;
  BatchHelper& operator=(const BatchHelper&) = delete;
  // Waits for the work: what it threw is lost when the caller unwinds anyway.
  ~BatchHelper();

  // Starts work, which must not outlive what it refers to before Wait.
  void Start(std::function<void()> work);
  // Returns once the work is done; rethrows what it threw.
  void Wait();

 private:
  struct Work;
  std::unique_ptr<Work> work_;
};

}  // namespace datumwerk
