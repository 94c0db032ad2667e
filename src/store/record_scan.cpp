#include "store/record_scan.h"

#include <algorithm>
#include <type_traits>

namespace store {

namespace {
// About 1.5 MB of records at a time: few system calls, and little memory held by the view.
constexpr int64_t kBlockRecords = 1024;
constexpr size_t kCacheLine = 64;

// Starts fetching a record that will be looked at soon: a scan that reads only a key from each
// record would otherwise wait for memory at every one. A scan that reads every byte has the whole
// record fetched, as the processor's own fetching ahead stops at each page of memory.
template <typename Record>
void FetchAhead(const Record* record, platform::Paging paging) {
  const auto* bytes = reinterpret_cast<const char*>(record);
  const size_t reach = paging == platform::Paging::kAllAtOnce ? sizeof(Record) : 1;
  for (size_t offset = 0; offset < reach; offset += kCacheLine) __builtin_prefetch(bytes + offset);
}
}  // namespace

template <typename Record>
ScanEnd ScanRecords(const platform::RecordHandle& file, int32_t first, int32_t last,
                    Record& lastSeen, const RecordVisitor<Record>& visit, platform::Paging paging) {
  // The records are looked at where they lie in the view, which needs them to be plain bytes.
  static_assert(alignof(Record) == 1 && std::is_trivially_copyable_v<Record>);
  constexpr int64_t kSize = sizeof(Record);
  const int64_t size = file.Size();
  const int64_t end = std::min<int64_t>(int64_t{last} + 1, size < 0 ? 0 : size / kSize);
  int64_t n = std::max(first, 0);
  while (n < end) {
    const int64_t blockEnd = std::min(end, n + kBlockRecords);
    const platform::FileView view = file.ViewAt(n * kSize, (blockEnd - n) * kSize, paging);
    if (view.Bytes().empty()) return {static_cast<int32_t>(n), false, true};
    const auto* records = reinterpret_cast<const Record*>(view.Bytes().data());
    for (const Record* record = records; n < blockEnd; ++record, ++n) {
      if (n + 4 < blockEnd) FetchAhead(record + 4, paging);
      if (visit(static_cast<int32_t>(n), *record)) {
        lastSeen = *record;
        return {static_cast<int32_t>(n + 1), true, false};
      }
    }
    lastSeen = records[view.Bytes().size() / kSize - 1];
  }
  return {static_cast<int32_t>(n), false, false};
}

template ScanEnd ScanRecords(const platform::RecordHandle&, int32_t, int32_t, PageRecord&,
                             const RecordVisitor<PageRecord>&, platform::Paging);
template ScanEnd ScanRecords(const platform::RecordHandle&, int32_t, int32_t, DayPlanRecord&,
                             const RecordVisitor<DayPlanRecord>&, platform::Paging);
template ScanEnd ScanRecords(const platform::RecordHandle&, int32_t, int32_t, PhoneCard&,
                             const RecordVisitor<PhoneCard>&, platform::Paging);

}  // namespace store
