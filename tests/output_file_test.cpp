// What --ausgabe (and every file the program writes) does with each kind of
// target: a file is replaced whole, anything else that is not a folder is
// written straight through, and no temporary file is left behind.
#include "output_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "cli.h"
#include "scratch_folder.h"

namespace datumwerk {
namespace {

namespace fs = std::filesystem;

// Outcome of one run of the command line inside the test process: exit code plus everything it
// wrote to its two output streams.
struct Ran {
  int code;
  std::string out;
  std::string err;
};

// Calls RunCli with string streams instead of the process's own, so exit code, output and error
// text can be compared exactly. With "-" as path the plan itself lands in `out`, which is how the
// tests get their reference text; with a file name `out` is expected to stay empty.
Ran YearPlanTo(const std::string& path) {
  std::istringstream in;
  std::ostringstream out;
  std::ostringstream err;
  const int code =
      RunCli({"--kalender", "2026", "--region", "bay", "--format", "json", "--ausgabe", path}, in, out, err);
  return {code, out.str(), err.str()};
}

// Reads in binary up to the end of the stream. A file that cannot be opened gives an empty string
// rather than an exception, so a missing target shows up as a failed comparison. On a named pipe
// the opening waits for a writer, and the reading goes on until that writer closes.
std::string Slurp(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Sorted, because a directory iterator promises no order and the results are compared as whole
// vectors. Names starting with a dot are included, so a hidden temporary file is noticed too.
// Subfolders are not entered.
std::vector<std::string> Listing(const std::string& folder) {
  std::vector<std::string> names;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

bool IsRoot() { return geteuid() == 0; }

// A device node like /dev/null or /dev/full inside the folder, so that a
// fault replaces no device of the system; the system's own one where only
// the administrator could make it, as only the administrator could replace it.
std::string Device(const ScratchFolder& scratch, const std::string& name, unsigned minor) {
  if (!IsRoot()) return "/dev/" + name;
  std::string path = scratch.Path(name);
  // Major number 1 is the Linux memory device group, in which minor 3 is null and minor 7 is full.
  // An empty return tells the caller that no usable node can be had and that it has to skip.
  if (mknod(path.c_str(), S_IFCHR | 0666, makedev(1, minor)) != 0) return {};
  const int probe = open(path.c_str(), O_WRONLY);  // a folder mounted nodev refuses it
  if (probe < 0) return {};
  close(probe);
  return path;
}

// Runs one table of targets through the same steps: make the target in a fresh folder, write the
// plan to it, compare exit code and message, then inspect the target and look for stray files.
TEST(OutputFile, EachKindOfTargetIsWrittenAsItsKindAllows) {
  const std::string plan = YearPlanTo("-").out;
  // Without this guard a failed run would leave an empty reference text, and an equally empty file
  // would then pass as correctly written.
  ASSERT_TRUE(plan.starts_with("{")) << plan;
  // The two halves of the error line; path and reason are put between and after them below.
  const std::string named = "datumwerk-cli: Die Datei „";
  const std::string cannot = "“ konnte nicht geschrieben werden: ";

  struct Case {
    const char* kind;
    // Makes the target in the folder, returns the path to give --ausgabe.
    std::function<std::string(const ScratchFolder&)> make;
    const char* reason;  // empty when the write succeeds
    // Checks the folder afterwards.
    std::function<void(const ScratchFolder&, const std::string& path)> check;
    bool needsPermissions = false;  // the administrator writes anyway
  };
  // symlink_status does not follow links, so this demands that the path itself is a regular file.
  // The rows with a link therefore pass the path of the link's target, not that of the link.
  const auto writtenFile = [&plan](const ScratchFolder&, const std::string& path) {
    EXPECT_EQ(Slurp(path), plan);
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(path)));
  };
  const std::vector<Case> cases = {
      {"a new file", [](const ScratchFolder& s) { return s.Path("plan.json"); }, "", writtenFile},
      {"a file of its owner only keeps its permissions",
       [](const ScratchFolder& s) {
         std::string path = s.Path("plan.json");
         std::ofstream(path) << "alt";
         fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);
         return path;
       },
       "",
       [&](const ScratchFolder& s, const std::string& path) {
         writtenFile(s, path);
         EXPECT_EQ(fs::status(path).permissions(), fs::perms::owner_read | fs::perms::owner_write);
       }},
      {"a link: its target is replaced, the link stays",
       [](const ScratchFolder& s) {
         std::ofstream(s.Path("ziel.json")) << "alt";
         // The link text is relative, so it resolves against the folder holding the link and not
         // against the working directory. The check afterwards wants the same text back, which
         // rules out a link that was made anew with another path.
         fs::create_symlink("ziel.json", s.Path("link.json"));
         return s.Path("link.json");
       },
       "",
       [&](const ScratchFolder& s, const std::string& path) {
         EXPECT_TRUE(fs::is_symlink(path));
         EXPECT_EQ(fs::read_symlink(path), "ziel.json");
         writtenFile(s, s.Path("ziel.json"));
       }},
      {"a link to nothing yet: its target is made",
       [](const ScratchFolder& s) {
         // The link dangles at this point: following it finds no file, yet the name link.json is
         // taken. The plan has to appear under neu.json while the link remains.
         fs::create_symlink("neu.json", s.Path("link.json"));
         return s.Path("link.json");
       },
       "",
       [&](const ScratchFolder& s, const std::string& path) {
         EXPECT_TRUE(fs::is_symlink(path));
         writtenFile(s, s.Path("neu.json"));
       }},
      {"a folder is refused",
       [](const ScratchFolder& s) {
         fs::create_directory(s.Path("ordner"));
         return s.Path("ordner");
       },
       "es ist ein Ordner",
       [](const ScratchFolder&, const std::string& path) { EXPECT_TRUE(fs::is_empty(path)); }},
      {"a missing folder", [](const ScratchFolder& s) { return s.Path("fehlt/plan.json"); },
       "der Ordner fehlt", [](const ScratchFolder&, const std::string&) {}},
      {"a read-only file",
       [](const ScratchFolder& s) {
         std::string path = s.Path("plan.json");
         std::ofstream(path) << "alt";
         // Only the file is locked; its folder stays writable, so renaming another file over it
         // would be possible. The row demands a refusal all the same, with the old content kept.
         fs::permissions(path, fs::perms::owner_read);
         return path;
       },
       "schreibgeschützt",
       [](const ScratchFolder&, const std::string& path) { EXPECT_EQ(Slurp(path), "alt"); }, true},
      {"a read-only folder",
       [](const ScratchFolder& s) {
         fs::create_directory(s.Path("nur-lesen"));
         // Read and execute without write: the folder can be entered and listed, but no entry can
         // be created in it, neither the plan nor a temporary file.
         fs::permissions(s.Path("nur-lesen"), fs::perms::owner_read | fs::perms::owner_exec);
         return s.Path("nur-lesen/plan.json");
       },
       "keine Berechtigung",
       [](const ScratchFolder& s, const std::string&) {
         EXPECT_TRUE(fs::is_empty(s.Path("nur-lesen")));
         // Gives write access back after the check, so that the folder's contents can be deleted
         // again.
         fs::permissions(s.Path("nur-lesen"), fs::perms::owner_all);
       },
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    if (c.needsPermissions && IsRoot()) continue;  // permissions do not bind the administrator
    // A new folder for each row, which lets several rows use the name plan.json without seeing
    // each other's files.
    const ScratchFolder scratch;
    const std::string path = c.make(scratch);
    // Taken after the target is made, so that files, links and folders set up by the row count as
    // expected entries.
    const std::vector<std::string> before = Listing(scratch.Path(""));
    const Ran run = YearPlanTo(path);
    EXPECT_EQ(run.out, "");
    if (*c.reason == '\0') {
      EXPECT_EQ(run.code, 0);
      EXPECT_EQ(run.err, "");
    } else {
      EXPECT_EQ(run.code, 1);
      std::string expected = named;
      expected.append(path).append(cannot).append(c.reason).append("\n");
      EXPECT_EQ(run.err, expected);
    }
    c.check(scratch, path);
    std::vector<std::string> after = Listing(scratch.Path(""));
    // Two rows create a file that was not there before; its name is taken out, and the rest has to
    // equal the earlier listing. The std::string makes this a comparison of text, since two plain
    // char pointers would be compared by address.
    if (c.kind == std::string("a new file")) std::erase(after, "plan.json");
    if (c.kind == std::string("a link to nothing yet: its target is made")) std::erase(after, "neu.json");
    EXPECT_EQ(after, before) << "a temporary file is left behind";
  }
}

// The administrator may give files away: a replaced file keeps its owner.
TEST(OutputFile, AFileOfAnotherOwnerKeepsItsOwner) {
  if (!IsRoot()) GTEST_SKIP() << "only the administrator can give a file away";
  const ScratchFolder scratch;
  const std::string path = scratch.Path("plan.json");
  std::ofstream(path) << "alt";
  // The numbers need not belong to existing accounts. User and group differ, so that swapping them
  // would be noticed.
  ASSERT_EQ(chown(path.c_str(), 4242, 4343), 0);
  // 0640 is neither the 0600 of a typical private temporary file nor the 0644 that a usual umask
  // gives, so the mode can only match if it was carried over.
  ASSERT_EQ(chmod(path.c_str(), 0640), 0);
  EXPECT_EQ(YearPlanTo(path).code, 0);
  struct stat now {};
  ASSERT_EQ(stat(path.c_str(), &now), 0);
  EXPECT_EQ(now.st_uid, 4242U);
  EXPECT_EQ(now.st_gid, 4343U);
  // st_mode also holds the file type; the mask keeps the permission bits, so 0100640 becomes 0640.
  EXPECT_EQ(now.st_mode & 07777, 0640U);
}

// A named pipe and devices are written into, never replaced by a file.
TEST(OutputFile, PipesAndDevicesAreWrittenStraightThrough) {
  const std::string plan = YearPlanTo("-").out;
  const ScratchFolder scratch;
  const std::string pipe = scratch.Path("rohr");
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  std::string read;
  // Opening a pipe for reading blocks until someone opens it for writing, and the other way round,
  // so reader and writer need separate threads. `read` may be looked at only after the join.
  std::thread reader([&] { read = Slurp(pipe); });
  const Ran run = YearPlanTo(pipe);
  reader.join();
  EXPECT_EQ(run.code, 0) << run.err;
  EXPECT_EQ(read, plan);
  EXPECT_TRUE(fs::is_fifo(pipe));

  const std::string null = Device(scratch, "null", 3);
  const std::string full = Device(scratch, "full", 7);
  if (null.empty() || full.empty()) GTEST_SKIP() << "no device node can be made here";
  EXPECT_EQ(YearPlanTo(null).code, 0);
  EXPECT_TRUE(fs::is_character_file(null));
  // The full device can be opened, but each write to it fails with ENOSPC. The error therefore
  // comes up only while data is written out, and must still reach the exit code and the message.
  const Ran noRoom = YearPlanTo(full);
  EXPECT_EQ(noRoom.code, 1);
  EXPECT_EQ(noRoom.err,
            "datumwerk-cli: Die Datei „" + full + "“ konnte nicht geschrieben werden: kein Speicherplatz\n");
  EXPECT_TRUE(fs::is_character_file(full));
  // As administrator the two nodes were made inside the folder and appear in its listing;
  // otherwise the system's own devices were used and only the pipe is there. The names are in
  // sorted order to match Listing.
  const std::vector<std::string> made =
      IsRoot() ? std::vector<std::string>{"full", "null", "rohr"} : std::vector<std::string>{"rohr"};
  EXPECT_EQ(Listing(scratch.Path("")), made) << "a temporary file is left behind";
}

// An exception from the writer leaves the file as it was and nothing beside it.
TEST(OutputFile, AWriterThatThrowsLeavesTheFileAsItWas) {
  const ScratchFolder scratch;
  const std::string path = scratch.Path("plan.json");
  std::ofstream(path) << "alt";
  EXPECT_THROW((void)WriteOutputFile(path,
                                     [](std::ostream& out) {
                                       // 1 << 20 is 1,048,576 characters, far more than a usual
                                       // stream buffer holds, so the writer fails with much of its
                                       // output already passed on and not merely at the start.
                                       out << std::string(1 << 20, 'x');
                                       throw std::runtime_error("halb");
                                     }),
               std::runtime_error);
  EXPECT_EQ(Slurp(path), "alt");
  EXPECT_EQ(Listing(scratch.Path("")), std::vector<std::string>{"plan.json"});
}

TEST(OutputFile, ReasonsAreGerman) {
  const std::pair<int, const char*> cases[] = {
      {ENOSPC, "kein Speicherplatz"},
      {EACCES, "keine Berechtigung"},
      {EISDIR, "es ist ein Ordner"},
      {ENOENT, "der Ordner fehlt"},
      {EROFS, "der Datenträger ist schreibgeschützt"},
      {EDQUOT, "das Speicherkontingent ist ausgeschöpft"},
  };
  for (const auto& [error, text] : cases) EXPECT_EQ(OutputFileReason(error), text) << error;
  // An empty name has its own reason, given here without any errno value going in.
  EXPECT_EQ(WriteOutputFile("", "x"), "der Name ist leer");
}

}  // namespace
}  // namespace datumwerk
