/*
 * Resolves names in a data directory and an optional resource directory without regard to letter
 * case, and reads and writes the files found there. Lookups try the exact spelling before scanning
 * the directory, and RecordHandle opens the resolved path for positional reads and writes. The
 * directories and the planned-failure counter are process-wide, so SetDataDirectory must come
 * before any lookup meant to use it, and FailWritesAfter affects both WriteAt and WriteDataFile.
 */
#include "platform/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "platform/atomic_file.h"

namespace platform {

namespace {
std::string dataDirectory = ".";
std::string resourceDirectory;
int writesLeft = -1;  // negative: no failure planned

// Counts down the planned writes: with writesLeft 2, two calls pass and every later call fails
// with errno ENOSPC, because the count stays at 0.
bool WriteRefused() {
  if (writesLeft < 0) return false;
  if (writesLeft > 0) {
    --writesLeft;
    return false;
  }
  errno = ENOSPC;
  return true;
}

int ErrorFromErrno(int err) {
  switch (err) {
    case ENOENT:
      return kFileNotFound;
    case ENOTDIR:
      return kPathNotFound;
    case EMFILE:
    case ENFILE:
      return kTooManyOpenFiles;
    default:
      return kAccessDenied;
  }
}

std::string Join(const std::string& directory, std::string_view name) {
  std::string path = directory;
  if (!path.empty() && path.back() != '/') path += '/';
  path += name;
  return path;
}

// The entry of directory whose name equals name without regard to case, if any.
std::string FindNoCase(const std::string& directory, std::string_view name) {
  // Copied into a std::string because strcasecmp needs a terminated string, and a string_view need
  // not be one.
  std::string wanted(name);
  std::string exact = Join(directory, name);
  struct stat st;
  // A direct hit costs one stat and avoids reading the whole directory.
  if (::stat(exact.c_str(), &st) == 0) return exact;
  DIR* dir = ::opendir(directory.c_str());
  if (!dir) return {};
  std::string found;
  // The first entry in readdir order that matches wins; an empty result means no match or an
  // unreadable directory.
  while (dirent* entry = ::readdir(dir)) {
    if (::strcasecmp(entry->d_name, wanted.c_str()) == 0) {
      found = Join(directory, entry->d_name);
      break;
    }
  }
  ::closedir(dir);
  return found;
}
}  // namespace

void SetDataDirectory(std::string directory) { dataDirectory = std::move(directory); }
const std::string& DataDirectory() { return dataDirectory; }
void SetResourceDirectory(std::string directory) { resourceDirectory = std::move(directory); }
const std::string& ResourceDirectory() { return resourceDirectory; }

std::string DataPath(std::string_view name) {
  std::string found = FindNoCase(dataDirectory, name);
  // Falls back to the name as given, so that a new file can be created under it.
  return found.empty() ? Join(dataDirectory, name) : found;
}

std::string ResourcePath(std::string_view name) {
  std::string found = FindNoCase(dataDirectory, name);
  if (found.empty() && !resourceDirectory.empty()) found = FindNoCase(resourceDirectory, name);
  return found;
}

RecordHandle::~RecordHandle() { Close(); }

int RecordHandle::Open(std::string_view name, bool create) {
  Close();
  std::string path = DataPath(name);
  int flags = O_RDWR | O_CLOEXEC | (create ? O_CREAT | O_TRUNC : 0);
  fd_ = ::open(path.c_str(), flags, 0644);
  if (fd_ < 0) return ErrorFromErrno(errno);
  // A freshly created file counts as written, so that Close syncs it even if no WriteAt follows.
  written_ = create;
  return 0;
}

void RecordHandle::Close() {
  if (fd_ < 0) return;
  if (written_) ::fsync(fd_);
  ::close(fd_);
  fd_ = -1;
  written_ = false;
}

int64_t RecordHandle::Size() const {
  struct stat st;
  if (fd_ < 0 || ::fstat(fd_, &st) != 0) return -1;
  return st.st_size;
}

int64_t RecordHandle::ReadAt(int64_t offset, std::span<uint8_t> bytes) const {
  if (fd_ < 0) return -1;
  size_t done = 0;
  while (done < bytes.size()) {
    // pread may return fewer bytes than asked for; the loop continues from where it stopped and
    // retries on EINTR.
    ssize_t n = ::pread(fd_, bytes.data() + done, bytes.size() - done, offset + done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return -1;
    if (n == 0) break;
    done += n;
  }
  return done;
}

int64_t RecordHandle::WriteAt(int64_t offset, std::span<const uint8_t> bytes) {
  if (fd_ < 0) return -1;
  // Set before the refusal check, so Close still syncs after a refused write.
  written_ = true;
  if (WriteRefused()) return -1;
  ssize_t n;
  do {
    // A single pwrite: a short count is returned as it is and not retried.
    n = ::pwrite(fd_, bytes.data(), bytes.size(), offset);
  } while (n < 0 && errno == EINTR);
  return n;
}

std::optional<std::vector<uint8_t>> ReadFileBytes(const std::string& path, size_t maxBytes,
                                                  int* error) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    if (error) *error = ErrorFromErrno(errno);
    return std::nullopt;
  }
  // Sized to the file, so a generous limit costs nothing.
  struct stat st;
  size_t expected = ::fstat(fd, &st) == 0 && st.st_size > 0 ? static_cast<size_t>(st.st_size) : 0;
  // The buffer holds one byte beyond the reported size, and maxBytes is then lowered to the buffer
  // size, so reading stops there. Example: a 100-byte file with maxBytes 4096 gets a 101-byte
  // buffer, and the second read, of 0 bytes, ends the loop with done at 100.
  std::vector<uint8_t> bytes(std::min(maxBytes, expected + 1));
  size_t done = 0;
  maxBytes = std::min(maxBytes, bytes.size());
  bool failed = false;
  while (done < maxBytes) {
    ssize_t n = ::read(fd, bytes.data() + done, maxBytes - done);
    if (n < 0 && errno == EINTR) continue;
    // Only a negative read is a failure; 0 is the end of the file.
    failed = n < 0;
    if (n <= 0) break;
    done += n;
  }
  ::close(fd);
  if (failed) {
    if (error) *error = kDiskReadError;
    return std::nullopt;
  }
  bytes.resize(done);
  if (error) *error = 0;
  return bytes;
}

int WriteDataFile(std::string_view name, std::span<const uint8_t> bytes) {
  // A planned failure stands for a full disk: nothing is written.
  if (WriteRefused()) return kDiskWriteError;
  return WriteFileAtomically(DataPath(name), bytes);
}

void FailWritesAfter(int writes) { writesLeft = writes; }

}  // namespace platform
