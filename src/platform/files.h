#pragma once
// Files of the data directory, named without regard to letter case.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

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

// A file opened for reading and writing at positions. Flushed to disk when closed after a write.
class RecordHandle {
 public:
  RecordHandle() = default;
  RecordHandle(const RecordHandle&) = delete;
  RecordHandle& operator=(const RecordHandle&) = delete;
  ~RecordHandle();

  // 0 or a FileError. create makes the file empty (truncating one that exists).
  int Open(std::string_view name, bool create);
  void Close();
  bool IsOpen() const { return fd_ >= 0; }
  int64_t Size() const;
  // Bytes read or written; -1 on a failure.
  int64_t ReadAt(int64_t offset, std::span<uint8_t> bytes) const;
  int64_t WriteAt(int64_t offset, std::span<const uint8_t> bytes);

 private:
  int fd_ = -1;
  bool written_ = false;
};

// Reads at most maxBytes of a file; nullopt and the error when it cannot be opened
// (a FileError) or a read fails (kDiskReadError).
std::optional<std::vector<uint8_t>> ReadFileBytes(const std::string& path, size_t maxBytes,
                                                  int* error = nullptr);
// Writes a whole data file anew, replacing the old one at once through a temporary file of a
// name no other writer uses; 0 or a FileError.
int WriteDataFile(std::string_view name, std::span<const uint8_t> bytes);

// For tests of a full or failing disk: lets `writes` more writes through, then fails every
// write as a full disk does (nothing written, no space left) until called with a negative number.
void FailWritesAfter(int writes);

}  // namespace platform
