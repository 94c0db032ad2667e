#include "platform/child_process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

#include "platform/process.h"
#include "platform/termination.h"

namespace platform {

namespace {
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

// Between fork and exec only async-signal-safe calls: everything is prepared before the fork.
[[noreturn]] void ExecInChild(const ChildSetup& setup, char* const* argv, int reportFd) {
  int err = 0;
  if (!setup.workingDirectory.empty() && ::chdir(setup.workingDirectory.c_str()) != 0) err = errno;
  if (err == 0 && setup.inputFd >= 0 && ::dup2(setup.inputFd, STDIN_FILENO) < 0) err = errno;
  if (err == 0 && setup.outputFd >= 0 &&
      (::dup2(setup.outputFd, STDOUT_FILENO) < 0 || ::dup2(setup.outputFd, STDERR_FILENO) < 0)) {
    err = errno;
  }
  if (err == 0) {
    ::execv(setup.path.c_str(), argv);
    err = errno;
  }
  // The report pipe closes on a successful exec; a failure sends its errno instead.
  [[maybe_unused]] ssize_t n = ::write(reportFd, &err, sizeof err);
  ::_exit(127);
}
}  // namespace

int StartChild(const ChildSetup& setup, int& pid) {
  std::vector<char*> argv;
  for (const std::string& arg : setup.args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  int report[2];
  if (::pipe2(report, O_CLOEXEC) != 0) return ErrorFromErrno(errno);
  pid = ::fork();
  if (pid < 0) {
    const int err = errno;
    ::close(report[0]);
    ::close(report[1]);
    return ErrorFromErrno(err);
  }
  if (pid == 0) ExecInChild(setup, argv.data(), report[1]);
  ::close(report[1]);
  int err = 0;
  ssize_t n;
  do {
    n = ::read(report[0], &err, sizeof err);
  } while (n < 0 && errno == EINTR);
  ::close(report[0]);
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
    if (::waitpid(pid, &status, 0) >= 0 || errno != EINTR) return;
  }
}

}  // namespace platform
