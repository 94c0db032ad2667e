/*
 * Writes a whole file through a uniquely named temporary beside the target, syncs it, then renames
 * or links it into place, so the target name shows either the old contents or the new.
 * WriteFileAtomically replaces the target and carries over its permissions, while
 * CreateFileAtomically refuses to overwrite. Failures are recorded with NoteFileFailure before an
 * error number is returned.
 */
#include "platform/files/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <vector>

namespace platform {

namespace {
int ErrorFromErrno(int err) {
  switch (err) {
    case ENOENT:
    case ENOTDIR:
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

bool WriteAll(int fd, std::span<const uint8_t> bytes) {
  // When a test caps the count, the permitted part is written and the shortfall is then reported
  // as ENOSPC.
  const size_t writable = WritableBytes(bytes.size());
  size_t done = 0;
  while (done < writable) {
    const ssize_t n = ::write(fd, bytes.data() + done, writable - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += n;
  }
  if (done == bytes.size()) return true;
  errno = ENOSPC;
  return false;
}

// Gives the temporary file its name: over the file there, or only where there is none.
bool Publish(const char* temporary, const std::string& path, bool replace) {
  if (replace) return ::rename(temporary, path.c_str()) == 0;
  if (::renameat2(AT_FDCWD, temporary, AT_FDCWD, path.c_str(), RENAME_NOREPLACE) == 0) return true;
  // A file system without that flag: a hard link refuses a name that is taken as well.
  if (errno != EINVAL && errno != ENOSYS) return false;
  // On success both names point at the file; removing the temporary leaves only path.
  if (::link(temporary, path.c_str()) != 0) return false;
  ::unlink(temporary);
  return true;
}

int WriteAndPublish(const std::string& path, std::span<const uint8_t> bytes,
                    std::optional<mode_t> mode, bool replace) {
  // mkostemp replaces the six trailing X characters in place, so the template must be a writable,
  // terminated buffer.
  std::vector<char> temporary(path.begin(), path.end());
  for (char ch : std::string_view(".XXXXXX")) temporary.push_back(ch);
  temporary.push_back('\0');
  const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
  if (fd < 0) {
    const int err = errno;
    NoteFileFailure(path, err);
    return ErrorFromErrno(err);
  }
  // Short-circuits: a failed chmod skips writing, and a failed write skips fsync, so errno comes
  // from the step that failed.
  bool written = (!mode || ::fchmod(fd, *mode) == 0) && WriteAll(fd, bytes) && ::fsync(fd) == 0;
  int err = written ? 0 : errno;
  if (::close(fd) != 0 && written) {
    written = false;
    err = errno;
  }
  if (written && !Publish(temporary.data(), path, replace)) {
    written = false;
    err = errno;
  }
  // The temporary is removed on every failure after its creation, so no stray file stays beside
  // path.
  if (!written) {
    ::unlink(temporary.data());
    NoteFileFailure(path, err);
    return err == 0 ? kDiskWriteError : ErrorFromErrno(err);
  }
  return 0;
}
}  // namespace

std::optional<mode_t> ModeToKeep(const std::string& path, Readers readers) {
  struct stat st;
  if (::stat(path.c_str(), &st) != 0) return std::nullopt;
  // 07777 keeps the permission, setuid, setgid and sticky bits; kOwnerOnly keeps only the owner's
  // bits, so 0644 becomes 0600.
  const mode_t mode = st.st_mode & 07777;
  return readers == Readers::kOwnerOnly ? mode & S_IRWXU : mode;
}

int WriteFileAtomically(const std::string& path, std::span<const uint8_t> bytes, Readers readers) {
  return WriteAndPublish(path, bytes, ModeToKeep(path, readers), true);
}

int CreateFileAtomically(const std::string& path, std::span<const uint8_t> bytes) {
  return WriteAndPublish(path, bytes, std::nullopt, false);
}

}  // namespace platform
