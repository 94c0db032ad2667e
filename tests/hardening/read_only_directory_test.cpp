// A data directory the program cannot write to: it stops at start-up with a message naming the
// directory and the reason, before it touches anything. Root writes through permission bits, so
// for root the directory is made read-only the way root meets it: a read-only file system.
#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "support/temp_data_dir.h"

namespace {

using testsupport::TempDataDir;

constexpr int kCannotPrepare = 77;

struct Outcome {
  int exitCode = -1;
  std::string errors;
};

// Runs the real program on dir in a child that first calls prepare (false: it could not).
Outcome RunPrepared(const TempDataDir& dir, const std::function<bool()>& prepare) {
  const std::string errorsPath = dir.Path().string() + ".errors";
  const std::string scriptPath = dir.Path().string() + ".script";
  std::ofstream(scriptPath) << "key Esc\n";
  const std::vector<std::string> args = {VELMARO_BINARY, "--headless", "--script", scriptPath,
                                         "--data-dir", dir.Path().string()};
  std::vector<char*> argv;
  for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  const int errors = ::open(errorsPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::dup2(errors, STDERR_FILENO);
    if (!prepare()) ::_exit(kCannotPrepare);
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  ::close(errors);
  Outcome outcome;
  int status = 0;
  if (pid > 0 && ::waitpid(pid, &status, 0) == pid && WIFEXITED(status))
    outcome.exitCode = WEXITSTATUS(status);
  std::ifstream in(errorsPath);
  outcome.errors.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  std::filesystem::remove(errorsPath);
  std::filesystem::remove(scriptPath);
  return outcome;
}

void ExpectRefused(const Outcome& outcome, const TempDataDir& dir, const std::string& reason) {
  EXPECT_EQ(outcome.exitCode, 1) << outcome.errors;
  EXPECT_NE(outcome.errors.find("velmaro: data directory " + dir.Path().string()),
            std::string::npos)
      << outcome.errors;
  EXPECT_NE(outcome.errors.find(reason), std::string::npos) << outcome.errors;
}

TEST(ReadOnlyDataDirectory, WithoutWritePermissionTheProgramStops) {
  TempDataDir dir;
  ::chmod(dir.Path().c_str(), 0555);
  // Root would write anyway: the child gives up root for the unprivileged "nobody".
  const Outcome outcome = RunPrepared(dir, [] {
    return ::getuid() != 0 ||
           (::setgroups(0, nullptr) == 0 && ::setgid(65534) == 0 && ::setuid(65534) == 0);
  });
  ::chmod(dir.Path().c_str(), 0755);
  if (outcome.exitCode == kCannotPrepare) GTEST_SKIP() << "root cannot give up its rights here";
  ExpectRefused(outcome, dir, "Permission denied");
  EXPECT_TRUE(dir.FileNames().empty());
}

TEST(ReadOnlyDataDirectory, OnAReadOnlyFileSystemEvenRootStops) {
  if (::getuid() != 0) GTEST_SKIP() << "mounting a file system needs root";
  TempDataDir dir;
  // The mount lives in the child's own mount namespace and goes with it.
  const Outcome outcome = RunPrepared(dir, [&] {
    return ::unshare(CLONE_NEWNS) == 0 &&
           ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
           ::mount("tmpfs", dir.Path().c_str(), "tmpfs", MS_RDONLY, nullptr) == 0;
  });
  if (outcome.exitCode == kCannotPrepare) GTEST_SKIP() << "no mount namespace for the test";
  ExpectRefused(outcome, dir, "Read-only file system");
}

}  // namespace
