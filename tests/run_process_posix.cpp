/*
 * Runs a program through posix_spawn with stdout and stderr sent to files, waits for it, then
 * reads the files back. As the output goes to files and not pipes, the parent can wait first and
 * read afterwards without a full pipe blocking the child.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "run_process.h"

extern char** environ;

namespace datumwerk {
namespace {

std::string TempFile() {
  std::string path = testing::TempDir() + "run_process_XXXXXX";
  // mkstemp fills in the X's and creates the file, which reserves the name after the descriptor is
  // closed.
  const int fd = mkstemp(path.data());
  close(fd);
  return path;
}

std::string Slurp(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

}  // namespace

bool Passable(const std::string& arg) { return arg.find('\0') == std::string::npos; }

Outcome RunProcess(const std::string& program, const std::vector<std::string>& args,
                   const std::string& stdoutPath) {
  const std::string outPath = stdoutPath.empty() ? TempFile() : stdoutPath;
  const std::string errPath = TempFile();
  std::vector<std::string> argv = {program};
  argv.insert(argv.end(), args.begin(), args.end());
  std::vector<char*> pointers;
  pointers.reserve(argv.size() + 1);
  // The pointers lead into argv's strings, so argv must not change from here until the spawn.
  for (std::string& arg : argv) pointers.push_back(arg.data());
  pointers.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // There is no O_CREAT, so a stdoutPath from the caller must already exist.
  posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_TRUNC, 0);
  posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_TRUNC, 0);
  pid_t pid = 0;
  Outcome run;
  if (posix_spawn(&pid, program.c_str(), &actions, nullptr, pointers.data(), environ) == 0) {
    int status = 0;
    waitpid(pid, &status, 0);
    // A program ended by a signal reports 128 plus its number, so SIGTERM (15) gives 143.
    run.code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }
  posix_spawn_file_actions_destroy(&actions);
  if (stdoutPath.empty()) {
    run.out = Slurp(outPath);
    unlink(outPath.c_str());
  }
  run.err = Slurp(errPath);
  unlink(errPath.c_str());
  return run;
}

}  // namespace datumwerk
