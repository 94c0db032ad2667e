/*
 * Starts a program with fork and execve, using a close-on-exec pipe to learn whether it started.
 * If any setup step or the exec fails, the child writes its errno into the pipe. An empty read
 * means the exec succeeded. The wait retries after interruption by a signal and passes a
 * termination request on to the child once.
 */
#include "platform/processes/child_process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <string_view>

#include "platform/processes/process.h"
#include "platform/processes/termination.h"

extern char** environ;

namespace platform {

namespace {
// Any errno not listed here counts as access denied.
int ErrorFromErrno(int err) {
  switch (err) {
    case ENOENT:
    case ENOTDIR:
      return kProgramNotFound;
    case ENOEXEC:
      return kBadProgramFormat;
    case ENOMEM:
    case EAGAIN:
      return kNotEnoughMemory;
    default:
      return kProgramAccessDenied;
  }
}

// This process's environment with the given entries set, replacing those of the same names.
std::vector<std::string> ChildEnvironment(const std::vector<std::string>& entries) {
  std::vector<std::string> environment = entries;
  for (char** entry = environ; *entry; ++entry) {
    const std::string_view inherited(*entry);
    // The compared name keeps its '=': given PATH=/x, an inherited PATH=/usr/bin is dropped, while
    // PATHX=1 stays.
    const std::string_view name = inherited.substr(0, inherited.find('=') + 1);
    bool replaced = false;
    for (const std::string& given : entries) replaced = replaced || given.starts_with(name);
    if (!replaced) environment.emplace_back(inherited);
  }
  return environment;
}

std::vector<char*> Pointers(const std::vector<std::string>& texts) {
  std::vector<char*> pointers;
  pointers.reserve(texts.size() + 1);
  for (const std::string& text : texts) pointers.push_back(const_cast<char*>(text.c_str()));
  pointers.push_back(nullptr);
  return pointers;
}

// Between fork and exec only async-signal-safe calls: everything is prepared before the fork.
[[noreturn]] void ExecInChild(const ChildSetup& setup, char* const* argv, char* const* envp,
                              int reportFd) {
  int err = 0;
  if (!setup.workingDirectory.empty() && ::chdir(setup.workingDirectory.c_str()) != 0) err = errno;
  if (err == 0 && setup.inputFd >= 0 && ::dup2(setup.inputFd, STDIN_FILENO) < 0) err = errno;
  if (err == 0 && setup.outputFd >= 0 &&
      (::dup2(setup.outputFd, STDOUT_FILENO) < 0 || ::dup2(setup.outputFd, STDERR_FILENO) < 0)) {
    err = errno;
  }
  // Clearing the descriptor flags drops close-on-exec, so keptFd survives execve.
  if (err == 0 && setup.keptFd >= 0 && ::fcntl(setup.keptFd, F_SETFD, 0) != 0) err = errno;
  if (err == 0) {
    ::execve(setup.path.c_str(), argv, envp);
    err = errno;
  }
  // The report pipe closes on a successful exec; a failure sends its errno instead.
  [[maybe_unused]] ssize_t n = ::write(reportFd, &err, sizeof err);
  ::_exit(127);
}
}  // namespace

int StartChild(const ChildSetup& setup, int& pid) {
  std::vector<char*> argv = Pointers(setup.args);
  const std::vector<std::string> environment = ChildEnvironment(setup.environment);
  std::vector<char*> envp = Pointers(environment);
  int report[2];
  // O_CLOEXEC closes the child's write end at exec, and later children do not inherit the pipe.
  if (::pipe2(report, O_CLOEXEC) != 0) return ErrorFromErrno(errno);
  pid = ::fork();
  if (pid < 0) {
    const int err = errno;
    ::close(report[0]);
    ::close(report[1]);
    return ErrorFromErrno(err);
  }
  if (pid == 0) ExecInChild(setup, argv.data(), envp.data(), report[1]);
  ::close(report[1]);
  int err = 0;
  ssize_t n;
  do {
    n = ::read(report[0], &err, sizeof err);
  } while (n < 0 && errno == EINTR);
  ::close(report[0]);
  // A whole errno value means the child failed and is exiting; it is reaped before the error is
  // returned.
  if (n == static_cast<ssize_t>(sizeof err)) {
    WaitChild(pid);
    return ErrorFromErrno(err);
  }
  return 0;
}

void WaitChild(int pid) {
  bool passedOn = false;
  for (;;) {
    // Asked to end: the program waited for is asked as well, so that the wait ends.
    if (!passedOn && TerminationRequests() > 0) {
      ::kill(pid, SIGTERM);
      passedOn = true;
    }
    int status;
    // Returns once the child is reaped, or when waitpid fails for a reason other than a signal. On
    // EINTR the handlers do not restart the call, so the loop comes back to check for a
    // termination request.
    if (::waitpid(pid, &status, 0) >= 0 || errno != EINTR) return;
  }
}

}  // namespace platform
