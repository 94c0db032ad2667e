/*
 * Locates files by case-insensitive name in the data and resource directories and gives checked
 * access to them: plain and regular-only whole reads, positional record I/O through RecordHandle,
 * and whole-file writes through the atomic writers. Lookups go through FindNoCase, opens through
 * OpenRegularFile, and whole reads through ReadAndClose. Each failure leaves a readable reason for
 * LastFileFailure. A process-wide plan set by FailWritesAfter and consumed by WritableBytes lets
 * tests shorten writes here and in the atomic writer.
 */
#include "platform/files/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/files/atomic_file.h"

namespace platform {

namespace {
std::string dataDirectory = ".";
std::string resourceDirectory;
std::string lastFailure;
int writesLeft = -1;  // negative: no failure planned
size_t partLeft = 0;  // bytes the first failing write still writes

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

// For each name, the entry of directory whose name equals it without regard to case, or "" when
// there is none: an exact match first, then one look through the directory for all the rest.
std::vector<std::string> FindNoCase(const std::string& directory,
                                    std::span<const std::string_view> names) {
  std::vector<std::string> found(names.size());
  for (size_t i = 0; i < names.size(); ++i) {
    std::string exact = Join(directory, names[i]);
    struct stat st;
    if (::stat(exact.c_str(), &st) == 0) found[i] = std::move(exact);
  }
  // Every name matched exactly, so the directory need not be read.
  if (std::none_of(found.begin(), found.end(), [](const std::string& f) { return f.empty(); }))
    return found;
  DIR* dir = ::opendir(directory.c_str());
  if (!dir) return found;
  while (dirent* entry = ::readdir(dir)) {
    const size_t length = std::strlen(entry->d_name);
    for (size_t i = 0; i < names.size(); ++i) {
      // Comparing lengths first keeps a name from matching a longer entry it is a prefix of, since
      // strncasecmp compares only length characters. Only names still empty are tried, so the
      // first matching entry in readdir order wins.
      if (found[i].empty() && names[i].size() == length &&
          ::strncasecmp(entry->d_name, names[i].data(), length) == 0) {
        found[i] = Join(directory, entry->d_name);
      }
    }
  }
  ::closedir(dir);
  return found;
}

std::string FindNoCase(const std::string& directory, std::string_view name) {
  return std::move(FindNoCase(directory, std::span(&name, 1)).front());
}

std::string NotRegularReason(mode_t mode) {
  if (S_ISDIR(mode)) return std::strerror(EISDIR);
  if (S_ISFIFO(mode)) return "a named pipe, not a regular file";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device, not a regular file";
  if (S_ISSOCK(mode)) return "a socket, not a regular file";
  return "not a regular file";
}

// Opens path without waiting for the other end of a pipe or for a device, and keeps it open
// only when it is a regular file. The descriptor, or -1 with *reason and *error set (the error
// for a file that is not a regular one is notRegularError).
int OpenRegularFile(const std::string& path, int flags, int notRegularError, std::string* reason,
                    int* error) {
  // O_NONBLOCK keeps open from waiting for a FIFO's writer; mode 0600 matters only when flags
  // include O_CREAT.
  const int fd = ::open(path.c_str(), flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0600);
  if (fd < 0) {
    const int err = errno;
    *reason = std::strerror(err);
    *error = ErrorFromErrno(err);
    return -1;
  }
  struct stat st;
  const bool known = ::fstat(fd, &st) == 0;
  if (known && S_ISREG(st.st_mode)) {
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
  }
  *reason = known ? NotRegularReason(st.st_mode) : std::strerror(errno);
  *error = notRegularError;
  ::close(fd);
  return -1;
}

// Reads at most maxBytes of the open fd and closes it.
std::optional<std::vector<uint8_t>> ReadAndClose(int fd, const std::string& path, size_t maxBytes,
                                                 int* error) {
  // Sized to the file, so a generous limit costs nothing; a pipe's length shows only at its end.
  struct stat st;
  const size_t expected =
      ::fstat(fd, &st) == 0 && st.st_size > 0 ? static_cast<size_t>(st.st_size) : 4095;
  std::vector<uint8_t> bytes(std::min(maxBytes, expected + 1));
  size_t done = 0;
  int failure = 0;
  while (done < maxBytes) {
    // Grows by doubling, capped at maxBytes. Example: a 100-byte file under a large limit gets 101
    // bytes, the second read returns 0 and done ends at 100; a pipe starts at 4096 and grows to
    // 8192 once that is full.
    if (done == bytes.size()) bytes.resize(std::min(maxBytes, 2 * bytes.size()));
    ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) failure = errno;
    if (n <= 0) break;
    done += n;
  }
  ::close(fd);
  if (failure != 0) {
    // The system's reason goes into the failure note, while the caller sees only kDiskReadError.
    NoteFileFailure(path, failure);
    if (error) *error = kDiskReadError;
    return std::nullopt;
  }
  bytes.resize(done);
  if (error) *error = 0;
  return bytes;
}
}  // namespace

void SetDataDirectory(std::string directory) { dataDirectory = std::move(directory); }
const std::string& DataDirectory() { return dataDirectory; }
void SetResourceDirectory(std::string directory) { resourceDirectory = std::move(directory); }
const std::string& ResourceDirectory() { return resourceDirectory; }

std::string DataPath(std::string_view name) {
  std::string found = FindNoCase(dataDirectory, name);
  return found.empty() ? Join(dataDirectory, name) : found;
}

std::string ResourcePath(std::string_view name) {
  return std::move(ResourcePaths(std::span(&name, 1)).front());
}

std::vector<std::string> ResourcePaths(std::span<const std::string_view> names) {
  std::vector<std::string> found = FindNoCase(dataDirectory, names);
  if (resourceDirectory.empty()) return found;
  // Names still not found are looked up in the resource directory in one pass; installed comes
  // back in the order of missing.
  std::vector<std::string_view> missing;
  for (size_t i = 0; i < names.size(); ++i) {
    if (found[i].empty()) missing.push_back(names[i]);
  }
  if (missing.empty()) return found;
  std::vector<std::string> installed = FindNoCase(resourceDirectory, missing);
  for (size_t i = 0, next = 0; i < names.size(); ++i) {
    // next walks installed in step with the empty slots. Example: found [x, "", ""] gives missing
    // [b, c], and installed [b2, ""] fills found as [x, b2, ""].
    if (found[i].empty()) found[i] = std::move(installed[next++]);
  }
  return found;
}

const std::string& LastFileFailure() { return lastFailure; }

void NoteFileFailure(const std::string& path, int err) {
  NoteFileFailure(path, std::strerror(err));
}

void NoteFileFailure(const std::string& path, std::string_view reason) {
  lastFailure = path + ": " + std::string(reason);
}

RecordHandle::~RecordHandle() { Close(); }

int RecordHandle::Open(std::string_view name, bool create) {
  const int error = OpenWith(name, O_RDWR | (create ? O_CREAT | O_TRUNC : 0), kAccessDenied);
  // Only a successful create marks the handle written, so Close syncs a truncated file even if
  // nothing is written to it.
  written_ = error == 0 && create;
  return error;
}

int RecordHandle::OpenForReading(std::string_view name) {
  return OpenWith(name, O_RDONLY, kDiskReadError);
}

int RecordHandle::OpenWith(std::string_view name, int flags, int notRegularError) {
  Close();
  // Set before the open is tried, so that a failed open can still be named by Path and
  // NotOpenReason.
  path_ = DataPath(name);
  openFailure_.clear();
  int error = 0;
  fd_ = OpenRegularFile(path_, flags, notRegularError, &openFailure_, &error);
  if (fd_ < 0) NoteFileFailure(path_, openFailure_);
  return error;
}

void RecordHandle::Close() {
  if (fd_ < 0) return;
  if (written_) ::fsync(fd_);
  ::close(fd_);
  fd_ = -1;
  written_ = false;
}

std::string RecordHandle::NotOpenReason() const {
  if (path_.empty()) return "no file is open";
  return path_ + ": not open" + (openFailure_.empty() ? "" : " (" + openFailure_ + ")");
}

int64_t RecordHandle::Size() const {
  struct stat st;
  if (fd_ < 0 || ::fstat(fd_, &st) != 0) return -1;
  return st.st_size;
}

std::optional<FileStamp> RecordHandle::Stamp() const {
  struct stat st;
  if (fd_ < 0 || ::fstat(fd_, &st) != 0) return std::nullopt;
  constexpr int64_t kNs = 1'000'000'000;
  // Times are whole nanoseconds: seconds times 10^9 plus the nanosecond part.
  return FileStamp{st.st_dev, st.st_ino, st.st_size, st.st_mtim.tv_sec * kNs + st.st_mtim.tv_nsec,
                   st.st_ctim.tv_sec * kNs + st.st_ctim.tv_nsec};
}

int64_t RecordHandle::ReadAt(int64_t offset, std::span<uint8_t> bytes) const {
  if (fd_ < 0) return -1;
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::pread(fd_, bytes.data() + done, bytes.size() - done, offset + done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      NoteFileFailure(path_, errno);
      return -1;
    }
    if (n == 0) break;
    done += n;
  }
  return done;
}

int64_t RecordHandle::WriteAt(int64_t offset, std::span<const uint8_t> bytes) {
  if (fd_ < 0) return -1;
  written_ = true;
  // Taken before writing, so that a partial write can be cut back to this length.
  const int64_t sizeBefore = Size();
  // A test may cap the bytes; writing stops there, and the shortfall keeps ENOSPC, the initial
  // err.
  const size_t writable = WritableBytes(bytes.size());
  size_t done = 0;
  int err = ENOSPC;
  while (done < writable) {
    const ssize_t n = ::pwrite(fd_, bytes.data() + done, writable - done, offset + done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) err = errno;
    if (n <= 0) break;
    done += n;
  }
  if (done == bytes.size()) return static_cast<int64_t>(done);
  NoteFileFailure(path_, err);
  // The part that was written must not stay past the old end: the file keeps whole records.
  if (sizeBefore >= 0 && Size() > sizeBefore) {
    [[maybe_unused]] const int cut = ::ftruncate(fd_, sizeBefore);
  }
  // Restores the write's reason after the calls above, which may have changed errno.
  errno = err;
  return -1;
}

int RecordHandle::Truncate(int64_t size) {
  if (fd_ < 0) return kFileNotOpen;
  // Marks the handle written, so that Close syncs the new length.
  written_ = true;
  if (::ftruncate(fd_, size) == 0) return 0;
  NoteFileFailure(path_, errno);
  return kDiskWriteError;
}

std::optional<std::vector<uint8_t>> ReadFileBytes(const std::string& path, size_t maxBytes,
                                                  int* error) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    NoteFileFailure(path, errno);
    if (error) *error = ErrorFromErrno(errno);
    return std::nullopt;
  }
  return ReadAndClose(fd, path, maxBytes, error);
}

std::optional<std::vector<uint8_t>> ReadDataFileBytes(const std::string& path, size_t maxBytes,
                                                      int* error) {
  std::string reason;
  int openError = 0;
  const int fd = OpenRegularFile(path, O_RDONLY, kDiskReadError, &reason, &openError);
  if (fd < 0) {
    NoteFileFailure(path, reason);
    if (error) *error = openError;
    return std::nullopt;
  }
  return ReadAndClose(fd, path, maxBytes, error);
}

int WriteDataFile(std::string_view name, std::span<const uint8_t> bytes, Readers readers) {
  return WriteFileAtomically(DataPath(name), bytes, readers);
}

int CreateDataFile(std::string_view name, std::span<const uint8_t> bytes) {
  const std::string path = DataPath(name);
  struct stat st;
  // Only a missing file leads to creation; any other stat failure is explained below.
  if (::stat(path.c_str(), &st) != 0 && errno == ENOENT) return CreateFileAtomically(path, bytes);
  // The name is taken by a file that could not be used as it is: say why, and leave it alone.
  std::string reason;
  int error = 0;
  // Opened only to learn why the name cannot be used: a regular file is reported as existing,
  // anything else by its kind or its open error.
  const int fd = OpenRegularFile(path, O_RDWR, kAccessDenied, &reason, &error);
  if (fd >= 0) {
    ::close(fd);
    reason = std::strerror(EEXIST);
    error = kAccessDenied;
  }
  NoteFileFailure(path, reason);
  return error;
}

void FailWritesAfter(int writes, size_t partBytes) {
  writesLeft = writes;
  partLeft = partBytes;
}

size_t WritableBytes(size_t wanted) {
  // Negative writesLeft means no plan. Example: FailWritesAfter(2, 10) lets two writes through
  // whole, lets the third write min(10, wanted) bytes and every later one 0, since partLeft is
  // cleared and writesLeft stays 0.
  if (writesLeft < 0) return wanted;
  if (writesLeft > 0) {
    --writesLeft;
    return wanted;
  }
  const size_t part = std::min(partLeft, wanted);
  partLeft = 0;
  return part;
}

}  // namespace platform
