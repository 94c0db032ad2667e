/*
 * Runs a program as a child process, with its standard streams redirected to files in a fresh
 * scratch directory under /tmp. The caller's whileRunning hook runs after the fork. With a
 * deadline, the parent polls the child every 20 ms and kills it once time is up. The exit code and
 * both outputs are collected, and the scratch directory is removed before returning.
 */
#include "support/child_run.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <thread>

namespace testsupport {

namespace {
namespace fs = std::filesystem;

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

int OpenOrDie(const fs::path& path, int flags) {
  const int fd = ::open(path.c_str(), flags, 0600);
  if (fd < 0) throw std::runtime_error("cannot open " + path.string());
  return fd;
}
}  // namespace

ChildResult RunChild(const std::vector<std::string>& args, const ChildOptions& options) {
  char pattern[] = "/tmp/velmaro-child-XXXXXX";
  if (!::mkdtemp(pattern)) throw std::runtime_error("cannot make a directory for the child");
  const fs::path scratch = pattern;
  // Input goes through a file so the child reads it and then sees end of file.
  std::ofstream(scratch / "in", std::ios::binary) << options.input;
  const int in = OpenOrDie(scratch / "in", O_RDONLY);
  const int out = OpenOrDie(scratch / "out", O_WRONLY | O_CREAT | O_TRUNC);
  const int err = OpenOrDie(scratch / "err", O_WRONLY | O_CREAT | O_TRUNC);
  std::vector<char*> argv;
  // execv takes a null-terminated char* array; these point into args, which outlive the call, and
  // argv[0] must be a path because execv does not search PATH.
  for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  // Flushes stdio buffers so output buffered before the fork is not written twice by the child.
  std::fflush(nullptr);
  const pid_t pid = ::fork();
  if (pid == 0) {
    // Runs only in the child, so environment and directory changes never reach the test process; a
    // failed chdir exits 126 and a failed exec 127, and both read back as exitCode.
    for (const auto& [name, value] : options.environment) ::setenv(name.c_str(), value.c_str(), 1);
    if (!options.workingDirectory.empty() && ::chdir(options.workingDirectory.c_str()) != 0) {
      ::_exit(126);
    }
    ::dup2(in, STDIN_FILENO);
    ::dup2(out, STDOUT_FILENO);
    ::dup2(err, STDERR_FILENO);
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  ::close(in);
  ::close(out);
  ::close(err);
  ChildResult result;
  // Skipped when fork failed and returned -1.
  if (pid > 0 && options.whileRunning) options.whileRunning(pid);
  int status = 0;
  bool ended = false;
  const auto deadline = std::chrono::steady_clock::now() + options.deadline;
  // A zero deadline skips polling and falls through to the blocking wait below.
  while (pid > 0 && options.deadline.count() > 0 && !ended && !result.hung) {
    const pid_t done = ::waitpid(pid, &status, WNOHANG);
    if (done == pid) {
      ended = true;
    } else if (done < 0 && errno != EINTR) {
      break;
    } else if (std::chrono::steady_clock::now() >= deadline) {
      // The loop then ends on hung, and the blocking wait below reaps the killed child.
      result.hung = true;
      ::kill(pid, SIGKILL);
    } else {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  }
  if (pid > 0 && !ended) ended = ::waitpid(pid, &status, 0) == pid;
  // A hung or signal-ended child keeps exitCode at -1.
  if (ended && !result.hung && WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
  result.output = ReadAll(scratch / "out");
  result.errors = ReadAll(scratch / "err");
  fs::remove_all(scratch);
  return result;
}

}  // namespace testsupport
