/*
 * Finds a program by name, in any letter case, first in the data directory and then along PATH. It
 * runs the program with one argument in the data directory and hands it this process's lock on
 * that directory. The child is started through StartChild and waited for through WaitChild.
 */
#include "platform/processes/process.h"

#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <vector>

#include "platform/files/data_lock.h"
#include "platform/files/files.h"
#include "platform/processes/child_process.h"

namespace platform {

namespace {
bool IsExecutableFile(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

std::string Join(const std::string& directory, std::string_view name) {
  return directory.empty() || directory.back() == '/' ? directory + std::string(name)
                                                      : directory + "/" + std::string(name);
}

// An executable entry of directory named name in any letter case; empty when there is none.
std::string FindProgramIn(const std::string& directory, std::string_view name) {
  const std::string wanted(name);
  std::string found;
  DIR* dir = ::opendir(directory.c_str());
  if (!dir) return found;
  while (dirent* entry = ::readdir(dir)) {
    const std::string path = Join(directory, entry->d_name);
    // readdir order is unspecified, so when several names differ only in case, whichever is listed
    // first wins.
    if (::strcasecmp(entry->d_name, wanted.c_str()) == 0 && IsExecutableFile(path)) {
      found = path;
      break;
    }
  }
  ::closedir(dir);
  return found;
}

std::vector<std::string> SearchPath() {
  std::vector<std::string> directories;
  const char* path = std::getenv("PATH");
  if (!path) return directories;
  std::string_view rest(path);
  for (;;) {
    const size_t colon = rest.find(':');
    const std::string_view entry = rest.substr(0, colon);
    // An empty PATH entry stands for the current directory; for example "/bin::/usr/bin" gives
    // /bin, . and /usr/bin.
    directories.emplace_back(entry.empty() ? "." : entry);
    if (colon == std::string_view::npos) break;
    rest.remove_prefix(colon + 1);
  }
  return directories;
}

std::string FindProgram(std::string_view name) {
  if (name.find('/') != std::string_view::npos) {
    const std::string path(name);
    return IsExecutableFile(path) ? path : std::string();
  }
  // The data directory is searched before every PATH entry, and the loop stops at the first
  // directory with a match.
  std::string found = FindProgramIn(DataDirectory(), name);
  for (const std::string& directory : SearchPath()) {
    if (!found.empty()) break;
    found = FindProgramIn(directory, name);
  }
  return found;
}

// The child changes to the data directory, where a relative path would no longer lead.
std::string AbsolutePath(const std::string& path) {
  char resolved[PATH_MAX];
  // On failure the path is kept unchanged.
  return ::realpath(path.c_str(), resolved) ? std::string(resolved) : path;
}
}  // namespace

int RunProgram(std::string_view name, std::string_view argument) {
  const std::string path = FindProgram(name);
  if (path.empty()) return kProgramNotFound;
  ChildSetup setup;
  setup.path = AbsolutePath(path);
  // args[0] is the resolved path, not the name that was asked for.
  setup.args.push_back(setup.path);
  if (!argument.empty()) setup.args.emplace_back(argument);
  setup.workingDirectory = DataDirectory();
  // The settings utility writes the data directory while this program holds it and waits.
  const LockHandOver lock = HandOverLock();
  setup.keptFd = lock.fd;
  // The lock descriptor and its environment entry are passed only when a lock was handed over.
  if (lock.fd >= 0) setup.environment.push_back(lock.environmentEntry);
  int pid = 0;
  // The child's exit status is not examined; only a failure to start is returned.
  if (int error = StartChild(setup, pid)) return error;
  WaitChild(pid);
  return 0;
}

std::string BesideExecutable(std::string_view name) {
  char exe[PATH_MAX];
  const ssize_t n = ::readlink("/proc/self/exe", exe, sizeof exe - 1);
  if (n <= 0) return {};
  std::string directory(exe, n);
  // Keeps everything up to and including the last slash, so the name is appended inside that
  // directory.
  directory.erase(directory.rfind('/') + 1);
  return directory + std::string(name);
}

}  // namespace platform
