/*
 * Starts the vdirsyncer program as a child process and waits for it, turning how it ended into an
 * exit code or a message.
 */
#include "sync/vdirsyncer_run.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>

extern char** environ;

namespace syncing {

int RunVdirsyncer(const std::string& program, const std::string& config,
                  const std::vector<std::string>& pairs, std::string& error) {
  // With config "/c" and pairs a and b this builds: program -c /c sync a b.
  std::vector<std::string> args = {program};
  if (!config.empty()) args.insert(args.end(), {"-c", config});
  args.push_back("sync");
  args.insert(args.end(), pairs.begin(), pairs.end());
  std::vector<char*> argv;
  argv.reserve(args.size() + 1);
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  // posix_spawnp searches PATH and returns an error number instead of setting errno; the child
  // inherits environ.
  const int started = ::posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ);
  if (started != 0) {
    error = "cannot run " + program + ": " + std::strerror(started);
    return -1;
  }
  int status = 0;
  // A signal can interrupt the wait, so it is retried.
  while (::waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) {
      error = "lost " + program + ": " + std::strerror(errno);
      return -1;
    }
  }
  if (!WIFEXITED(status)) {
    error = program + " was stopped by signal " + std::to_string(WTERMSIG(status));
    return -1;
  }
  return WEXITSTATUS(status);
}

}  // namespace syncing
