// The year page's drawing as a module of its own: the real datumwerk-cli maps
// cairo and its X11 libraries for a page and for nothing else, as the dynamic
// loader reports every file it opens (LD_DEBUG=files), and says so in one
// line when the module is missing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "run_process.h"
#include "scratch_folder.h"

namespace datumwerk {
namespace {

const std::string kCli = DATUMWERK_CLI;

struct LoadCase {
  std::vector<std::string> args;
  bool draws;
};

TEST(YearPageModule, OnlyAPageMapsCairoAndX11) {
  const ScratchFolder scratch;
  const std::string batch = scratch.Path("spannen.csv");
  std::ofstream(batch) << "von,bis,region\n01.01.2026,31.12.2026,bay\n";
  const std::string page = scratch.Path("kalender.pdf");
  const LoadCase cases[] = {
      {{"01.01.2026", "31.12.2026"}, false},
      {{"--region", "bay", "--jahr", "2026", "--format", "csv"}, false},
      {{"--frist", "10", "15.12.2026"}, false},
      {{"--batch", batch}, false},
      {{"--regions"}, false},
      {{"--kalender", "2026", "--region", "bay", "--format", "json"}, false},
      {{"--kalender", "2026", "--region", "bay", "--format", "csv"}, false},
      {{"--kalender", "2026", "--region", "bay", "--ausgabe", page}, true},
  };
  for (const LoadCase& c : cases) {
    std::vector<std::string> args = {"LD_DEBUG=files", kCli};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const Outcome run = RunProcess("/usr/bin/env", args);
    const std::string where = testing::PrintToString(c.args);
    // The loader did report: the C++ runtime is opened by every run.
    ASSERT_NE(run.err.find("file=libstdc++.so"), std::string::npos) << where << run.err;
    for (const char* library : {"libcairo.so", "libX11.so", "libxcb.so", "libfreetype.so"})
      EXPECT_EQ(run.err.find(library) != std::string::npos, c.draws) << where << " " << library;
  }
  EXPECT_TRUE(std::filesystem::file_size(page) > 1000);
}

TEST(YearPageModule, ProgramWithoutItsModuleCountsAndSaysThePageIsMissing) {
  const ScratchFolder scratch;
  std::filesystem::create_directory(scratch.Path("bin"));
  const std::string program = scratch.Path("bin/datumwerk-cli");
  std::filesystem::copy_file(kCli, program);
  const Outcome count = RunProcess(program, {"--format", "csv", "01.01.2026", "31.12.2026"});
  EXPECT_EQ(count.code, 0) << count.err;
  EXPECT_EQ(count.out, RunProcess(kCli, {"--format", "csv", "01.01.2026", "31.12.2026"}).out);

  const Outcome page = RunProcess(program, {"--kalender", "2026", "--region", "bay"});
  EXPECT_EQ(page.code, 1);
  EXPECT_EQ(page.out, "");
  const std::string module =
      (std::filesystem::path(scratch.Path("bin")) / DATUMWERK_YEAR_PAGE_MODULE).lexically_normal().string();
  EXPECT_EQ(page.err, "datumwerk-cli: Der Jahreskalender ist nicht installiert: „" + module + "“ fehlt\n");
  // What needs no drawing still works.
  EXPECT_EQ(RunProcess(program, {"--kalender", "2026", "--region", "bay", "--format", "json"}).code, 0);
}

}  // namespace
}  // namespace datumwerk
