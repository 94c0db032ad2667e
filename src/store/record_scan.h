#pragma once
// Reading a run of records in large blocks rather than one system call per record.
#include <cstdint>
#include <functional>

#include "platform/files/files.h"
#include "store/records.h"

namespace store {

// Sees record n; true stops the scan there.
template <typename Record>
using RecordVisitor = std::function<bool(int32_t n, const Record& record)>;

struct ScanEnd {
  int32_t next;  // the first record not handed over
  bool stopped;  // the visitor asked to stop (at next - 1)
  bool failed;   // a block could not be read
};

// Hands the records of file from first to last (inclusive) in order to visit, as far as the file
// holds them whole; lastSeen receives a copy of the last record handed over. A scan that looks at
// every byte of the records maps them all at once.
template <typename Record>
ScanEnd ScanRecords(const platform::RecordHandle& file, int32_t first, int32_t last,
                    Record& lastSeen, const RecordVisitor<Record>& visit,
                    platform::Paging paging = platform::Paging::kAsTouched);

extern template ScanEnd ScanRecords(const platform::RecordHandle&, int32_t, int32_t, PageRecord&,
                                    const RecordVisitor<PageRecord>&, platform::Paging);
extern template ScanEnd ScanRecords(const platform::RecordHandle&, int32_t, int32_t, DayPlanRecord&,
                                    const RecordVisitor<DayPlanRecord>&, platform::Paging);
extern template ScanEnd ScanRecords(const platform::RecordHandle&, int32_t, int32_t, PhoneCard&,
                                    const RecordVisitor<PhoneCard>&, platform::Paging);

}  // namespace store
