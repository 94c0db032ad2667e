/*
 * Gives a read-only span over part of a file, mapping it with mmap where possible and otherwise
 * reading it into an owned buffer; the destructor unmaps only what was mapped.
 */
#include "platform/files/file_view.h"

#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace platform {

namespace {
bool ReadFully(int fd, int64_t offset, std::span<uint8_t> bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::pread(fd, bytes.data() + done, bytes.size() - done, offset + done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += n;
  }
  return true;
}
}  // namespace

FileView::FileView(int fd, int64_t offset, size_t length, Paging paging) {
  struct stat st;
  if (length == 0 || offset < 0 || ::fstat(fd, &st) != 0 ||
      static_cast<uint64_t>(st.st_size) < static_cast<uint64_t>(offset) + length) {
    return;
  }
  // A mapping starts on a page; the view starts where asked inside it.
  const int64_t page = ::sysconf(_SC_PAGESIZE);
  // mmap needs a page-aligned offset: with 4096-byte pages and offset 10000, start is 8192 and
  // lead is 1808, so 1808 + length bytes are mapped and the view skips the lead.
  const int64_t start = offset - offset % page;
  const size_t lead = static_cast<size_t>(offset - start);
  const int populate = paging == Paging::kAllAtOnce ? MAP_POPULATE : 0;
  void* mapping = ::mmap(nullptr, lead + length, PROT_READ, MAP_PRIVATE | populate, fd, start);
  if (mapping != MAP_FAILED) {
    mapping_ = mapping;
    mappedLength_ = lead + length;
    bytes_ = {static_cast<const uint8_t*>(mapping) + lead, length};
    return;
  }
  // The fallback when mapping fails; a failed read leaves the view empty.
  copy_.resize(length);
  if (ReadFully(fd, offset, copy_)) {
    bytes_ = copy_;
  } else {
    copy_.clear();
  }
}

FileView::~FileView() {
  if (mapping_ != nullptr) ::munmap(mapping_, mappedLength_);
}

}  // namespace platform
