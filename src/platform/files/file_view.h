#pragma once
// A read-only window onto a stretch of an open file, so that a reader goes through many records
// without a system call for each.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace platform {

class FileView {
 public:
  // Maps length bytes of fd from offset, or reads them where the system cannot map the file.
  // Empty when neither works or the file ends sooner.
  FileView(int fd, int64_t offset, size_t length);
  FileView(const FileView&) = delete;
  FileView& operator=(const FileView&) = delete;
  ~FileView();

  std::span<const uint8_t> Bytes() const { return bytes_; }

 private:
  void* mapping_ = nullptr;
  size_t mappedLength_ = 0;
  std::vector<uint8_t> copy_;
  std::span<const uint8_t> bytes_;
};

}  // namespace platform
