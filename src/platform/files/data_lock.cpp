#include "platform/files/data_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace platform {

namespace {
// Names the descriptor a holder hands to a program it starts. The descriptor alone proves
// nothing: it must be the same directory and its lock must be ours to take.
constexpr const char* kHandOverVariable = "VELMARO_DATA_LOCK_FD";

int lockFd = -1;

enum class Outcome { kTaken, kInUse, kUnusable };

bool SameDirectory(int fd, const std::string& directory) {
  struct stat held;
  struct stat wanted;
  return ::fstat(fd, &held) == 0 && ::stat(directory.c_str(), &wanted) == 0 &&
         S_ISDIR(held.st_mode) && held.st_dev == wanted.st_dev && held.st_ino == wanted.st_ino;
}

// The descriptor of the holder's lock, when this program was started under it; -1 otherwise.
int HandedOverLock(const std::string& directory) {
  const char* value = std::getenv(kHandOverVariable);
  if (!value) return -1;
  const std::string_view text(value);
  int fd = -1;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), fd);
  if (error != std::errc() || end != text.data() + text.size() || fd < 0) return -1;
  // Taking a lock this description already holds succeeds; another's lock refuses it.
  if (!SameDirectory(fd, directory) || ::flock(fd, LOCK_EX | LOCK_NB) != 0) return -1;
  ::fcntl(fd, F_SETFD, FD_CLOEXEC);
  return fd;
}

Outcome TakeLock(const std::string& directory, std::string& error) {
  UnlockDataDirectory();
  lockFd = HandedOverLock(directory);
  if (lockFd >= 0) return Outcome::kTaken;
  int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0 || ::access(directory.c_str(), W_OK) != 0) {
    error = "data directory " + directory + ": " + std::strerror(errno);
    if (fd >= 0) ::close(fd);
    return Outcome::kUnusable;
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const bool inUse = errno == EWOULDBLOCK;
    error = inUse ? "data directory " + directory +
                        " is in use by another Velmaro program (try again later)"
                  : "data directory " + directory + ": " + std::strerror(errno);
    ::close(fd);
    return inUse ? Outcome::kInUse : Outcome::kUnusable;
  }
  lockFd = fd;
  return Outcome::kTaken;
}
}  // namespace

bool LockDataDirectory(const std::string& directory, std::string& error) {
  return TakeLock(directory, error) == Outcome::kTaken;
}

void UnlockDataDirectory() {
  if (lockFd < 0) return;
  // Closing, never unlocking: a handed-over description is still the holder's lock.
  ::close(lockFd);
  lockFd = -1;
}

int LockDataDirectoryFor(std::string_view program, const std::string& directory) {
  std::string error;
  const Outcome outcome = TakeLock(directory, error);
  if (outcome == Outcome::kTaken) return 0;
  std::fprintf(stderr, "%.*s: %s\n", static_cast<int>(program.size()), program.data(),
               error.c_str());
  return outcome == Outcome::kInUse ? kExitDataDirectoryInUse : 1;
}

LockHandOver HandOverLock() {
  if (lockFd < 0) return {};
  return {lockFd, std::string(kHandOverVariable) + "=" + std::to_string(lockFd)};
}

}  // namespace platform
