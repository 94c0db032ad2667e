#pragma once
// Files of the data directory, named without regard to letter case.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files/file_view.h"

namespace platform {

// Error numbers the program reports: the system's file errors and its own.
enum FileError : int {
  kFileNotFound = 2,
  kPathNotFound = 3,
  kTooManyOpenFiles = 4,
  kAccessDenied = 5,
  kReadPastEnd = 100,
  kDiskReadError = 100,
  kDiskWriteError = 101,
  kFileNotOpen = 103,
  kInvalidNumber = 106,
};

void SetDataDirectory(std::string directory);
const std::string& DataDirectory();
void SetResourceDirectory(std::string directory);
const std::string& ResourceDirectory();

// The path of name in the data directory: an existing file in any letter case, else name as given.
std::string DataPath(std::string_view name);
// The data directory's file when there, else the installed resource; empty when neither.
std::string ResourcePath(std::string_view name);
// ResourcePath of each name, with one look through each directory for the names it does not
// hold in exactly that spelling.
std::vector<std::string> ResourcePaths(std::span<const std::string_view> names);

// The file and the system's reason ("PATH: REASON") of the last file operation that failed; like
// errno, it means something only right after a failure.
const std::string& LastFileFailure();
// Sets what LastFileFailure says: the system's reason for errno err, or a reason in words.
void NoteFileFailure(const std::string& path, int err);
void NoteFileFailure(const std::string& path, std::string_view reason);

// What tells one state of a file from another without reading it: any write changes its change
// time, and a file put in its place has another inode.
struct FileStamp {
  uint64_t device = 0;
  uint64_t inode = 0;
  int64_t size = 0;
  int64_t modifiedNs = 0;
  int64_t changedNs = 0;
  bool operator==(const FileStamp&) const = default;
};

// A file opened for reading and writing at positions. Flushed to disk when closed after a write.
// Only regular files open: a pipe or a device in the data directory would block or never end.
class RecordHandle {
 public:
  RecordHandle() = default;
  RecordHandle(const RecordHandle&) = delete;
  RecordHandle& operator=(const RecordHandle&) = delete;
  ~RecordHandle();

  // 0 or a FileError. create makes the file empty (truncating one that exists), private to the
  // user.
  int Open(std::string_view name, bool create);
  // The same for reading only, for readers that must never change a file; anything but a
  // regular file is refused as a read error.
  int OpenForReading(std::string_view name);
  void Close();
  bool IsOpen() const { return fd_ >= 0; }
  int64_t Size() const;
  std::optional<FileStamp> Stamp() const;
  // Bytes read or written; -1 on a failure. A write that fails leaves the file as long as it was
  // before, so that no part of what it wrote stays behind the old end.
  int64_t ReadAt(int64_t offset, std::span<uint8_t> bytes) const;
  int64_t WriteAt(int64_t offset, std::span<const uint8_t> bytes);
  // length bytes from offset at once; empty when they cannot be read.
  FileView ViewAt(int64_t offset, size_t length, Paging paging = Paging::kAsTouched) const {
    return FileView(fd_, offset, length, paging);
  }
  // 0 or a FileError.
  int Truncate(int64_t size);
  // The path of the file opened last (or tried), and why it is not open when it is not.
  const std::string& Path() const { return path_; }
  std::string NotOpenReason() const;

 private:
  int OpenWith(std::string_view name, int flags, int notRegularError);

  int fd_ = -1;
  bool written_ = false;
  std::string path_;
  std::string openFailure_;
};

// Reads at most maxBytes of a file; nullopt and the error when it cannot be opened
// (a FileError) or a read fails (kDiskReadError). Pipes and devices are read as they come.
std::optional<std::vector<uint8_t>> ReadFileBytes(const std::string& path, size_t maxBytes,
                                                  int* error = nullptr);
// The same for a file of the program's own (data, settings, help, icons): anything but a regular
// file is refused as a read error, without waiting for a pipe's writer or a device.
std::optional<std::vector<uint8_t>> ReadDataFileBytes(const std::string& path, size_t maxBytes,
                                                      int* error = nullptr);
// Who may read a file written anew: whoever could read the file it replaces (a new file: only its
// owner), or only its owner whatever the old file allowed (for a file that holds a secret).
enum class Readers { kAsBefore, kOwnerOnly };
// Writes a whole data file anew, replacing the old one at once through a temporary file of a
// name no other writer uses; 0 or a FileError.
int WriteDataFile(std::string_view name, std::span<const uint8_t> bytes,
                  Readers readers = Readers::kAsBefore);
// Makes a new data file that appears under its name only once it is whole, private to the user.
// A file that is there already is never replaced: the error then says why it could not be used.
int CreateDataFile(std::string_view name, std::span<const uint8_t> bytes);

// For tests of a full or failing disk: lets `writes` more writes through, then fails every
// write as a full disk does (no space left) until called with a negative number. The first
// write that fails still writes its first `partBytes` bytes, as a disk that fills up in the
// middle of a write does.
void FailWritesAfter(int writes, size_t partBytes = 0);
// For the writers of files: how many of the `wanted` bytes of a write may be written. All of
// them unless a test planned a failure; fewer means the disk is full.
size_t WritableBytes(size_t wanted);

}  // namespace platform
