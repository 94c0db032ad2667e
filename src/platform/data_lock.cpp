/*
 * Holds at most one process-wide flock on a data directory, through the descriptor kept in lockFd.
 * Taking a new lock first releases any earlier one.
 */
#include "platform/data_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace platform {

namespace {
int lockFd = -1;
}

bool LockDataDirectory(const std::string& directory, std::string& error) {
  UnlockDataDirectory();
  int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0 || ::access(directory.c_str(), W_OK) != 0) {
    error = "data directory " + directory + ": " + std::strerror(errno);
    if (fd >= 0) ::close(fd);
    return false;
  }
  // LOCK_NB makes a lock that is already held fail at once with EWOULDBLOCK, instead of waiting
  // for it.
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    error = errno == EWOULDBLOCK
                ? "data directory " + directory + " is in use by another Velmaro program"
                : "data directory " + directory + ": " + std::strerror(errno);
    ::close(fd);
    return false;
  }
  lockFd = fd;
  return true;
}

void UnlockDataDirectory() {
  if (lockFd < 0) return;
  ::close(lockFd);
  lockFd = -1;
}

}  // namespace platform
