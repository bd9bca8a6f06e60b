// A folder of one test's own. ctest runs the tests of one program side by
// side, and two checkouts may test at once: a file named alike in a shared
// folder would be read by the wrong test.
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <random>
#include <string>

namespace datumwerk {

class ScratchFolder {
 public:
  // Under the test temporary folder, named after the running test and a random
  // suffix; created exclusively, so no other process shares it.
  ScratchFolder() {
    std::string name = "datumwerk";
    if (const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info())
      name += std::string("-") + test->test_suite_name() + "-" + test->name();
    for (char& c : name)
      if (std::isalnum(static_cast<unsigned char>(c)) == 0 && c != '-') c = '_';
    std::random_device random;
    do {
      path_ = std::filesystem::path(testing::TempDir()) / (name + "-" + std::to_string(random()));
    } while (!std::filesystem::create_directory(path_));
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  ~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }

  // A path inside the folder; the file itself is not made.
  [[nodiscard]] std::string Path(const std::string& name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};

}  // namespace datumwerk
