/*
 * Replaces a file by writing a uniquely named temporary beside it, syncing it to disk and renaming
 * it over the target. Each errno met on the way is turned into one of the few FileError codes the
 * callers get.
 */
#include "platform/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <vector>

#include "platform/files.h"

namespace platform {

namespace {
// Anything not listed here, such as EACCES or EROFS, is reported as kAccessDenied.
int ErrorFromErrno(int err) {
  switch (err) {
    case ENOENT:
      return kPathNotFound;
    case EMFILE:
    case ENFILE:
      return kTooManyOpenFiles;
    case ENOSPC:
    case EIO:
    case EDQUOT:
      return kDiskWriteError;
    default:
      return kAccessDenied;
  }
}

// Loops because write may take only part of the bytes. An interrupted call is retried, and an
// error or a write of nothing gives false.
bool WriteAll(int fd, std::span<const uint8_t> bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += n;
  }
  return true;
}
}  // namespace

int WriteFileAtomically(const std::string& path, std::span<const uint8_t> bytes) {
  // mkostemp needs a writable, NUL-terminated template ending in six X's, which it replaces in
  // place. The fchmod, rename and unlink below all use the name it made.
  std::vector<char> temporary(path.begin(), path.end());
  for (char ch : std::string_view(".XXXXXX")) temporary.push_back(ch);
  temporary.push_back('\0');
  const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
  if (fd < 0) return ErrorFromErrno(errno);
  struct stat st;
  // The existing file's permission bits carry over, with 07777 dropping the file-type bits. A new
  // file gets 0644. fchmod sets the mode outright, since mkostemp creates the file as 0600.
  const mode_t mode = ::stat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0644;
  // The && chain stops at the first failing step, so errno on the next line still names that step.
  bool written = ::fchmod(fd, mode) == 0 && WriteAll(fd, bytes) && ::fsync(fd) == 0;
  int err = written ? 0 : errno;
  // A failed close replaces the error only when nothing failed before it, so the first cause is
  // kept.
  if (::close(fd) != 0 && written) {
    written = false;
    err = errno;
  }
  if (written && ::rename(temporary.data(), path.c_str()) != 0) {
    written = false;
    err = errno;
  }
  if (!written) {
    ::unlink(temporary.data());
    // With no errno to go by, the failure is reported as a disk write error.
    return err == 0 ? kDiskWriteError : ErrorFromErrno(err);
  }
  return 0;
}

}  // namespace platform
