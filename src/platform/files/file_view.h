#pragma once
// A read-only window onto a stretch of an open file, so that a reader goes through many records
// without a system call for each.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace platform {

// How a mapped view comes into the address space: each page as it is first touched, for readers
// that look at a few records; or all at once, for readers that go through every byte, to whom
// one call costs far less than a fault for each stretch of pages.
enum class Paging { kAsTouched, kAllAtOnce };

class FileView {
 public:
  // Maps length bytes of fd from offset, or reads them where the system cannot map the file.
  // Empty when neither works or the file ends sooner.
  FileView(int fd, int64_t offset, size_t length, Paging paging = Paging::kAsTouched);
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
