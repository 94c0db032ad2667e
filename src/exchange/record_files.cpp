/*
 * Reads, visits and replaces the program's fixed-size record files. OpenRecords opens a file,
 * checks its size and counts its whole records, noting a torn tail. ScanOpened then hands those
 * records to a visitor through the store's scanner. ReadRecords collects them into a vector,
 * VisitRecords streams them, and ReplaceRecords writes a vector's raw bytes as the new file in one
 * atomic write. The templates are instantiated here for page, day plan and phone card records.
 */
#include "exchange/record_files.h"

#include <cstdint>

#include "platform/files/atomic_file.h"
#include "platform/files/files.h"
#include "store/record_scan.h"

namespace exchange {

namespace {
// Far beyond what years of use make; a larger file is no data file of the program.
constexpr size_t kMaxFileBytes = size_t{1} << 30;

std::string UnreadableFile(const platform::RecordHandle& file) {
  return "cannot read " + file.Path() + ": the file could not be read";
}

// Opens the data file name for a scan: the number of whole records in count, 0 when the file is
// missing; false with a message when it is there but cannot be read.
bool OpenRecords(std::string_view name, size_t recordSize, platform::RecordHandle& file,
                 int32_t& count, std::vector<std::string>& notes, std::string& error) {
  // count is zeroed first, so a missing file, which returns true, leaves nothing to scan.
  count = 0;
  if (const int code = file.OpenForReading(name); code != 0) {
    // A missing file is no error; the caller simply gets no records.
    if (code == platform::kFileNotFound) return true;
    error = "cannot read " + platform::LastFileFailure();
    return false;
  }
  const int64_t size = file.Size();
  if (size < 0) {
    error = UnreadableFile(file);
    return false;
  }
  // The 1 GiB limit also keeps the record count within int32_t for any record size of at least one
  // byte.
  if (static_cast<uint64_t>(size) > kMaxFileBytes) {
    error = "cannot read " + file.Path() + ": too large for a data file";
    return false;
  }
  // For example, a 1000-byte file of 300-byte records gives 3 records and a note about 100 torn
  // bytes.
  count = static_cast<int32_t>(size / static_cast<int64_t>(recordSize));
  if (const int64_t torn = size % static_cast<int64_t>(recordSize); torn != 0) {
    notes.push_back(file.Path() + ": the last " + std::to_string(torn) +
                    " bytes are a torn record, left out");
  }
  return true;
}

// Hands the count records of an opened file to visit; false with a message when they cannot
// all be read.
template <typename Record>
bool ScanOpened(const platform::RecordHandle& file, int32_t count,
                const store::RecordVisitor<Record>& visit, std::string& error) {
  // Returns before the scan, whose range 0 to count - 1 would otherwise end at -1.
  if (count == 0) return true;
  Record last{};
  const store::ScanEnd end =
      store::ScanRecords<Record>(file, 0, count - 1, last, visit, platform::Paging::kAllAtOnce);
  // A scan counts as complete when the visitor asked to stop or the next index reached count.
  // Anything else, or a failure, means some records were left unread.
  if (end.failed || (!end.stopped && end.next != count)) {
    error = UnreadableFile(file);
    return false;
  }
  return true;
}

}  // namespace

template <typename Record>
bool VisitRecords(std::string_view name, const store::RecordVisitor<Record>& visit,
                  std::vector<std::string>& notes, std::string& error) {
  platform::RecordHandle file;
  int32_t count = 0;
  return OpenRecords(name, sizeof(Record), file, count, notes, error) &&
         ScanOpened(file, count, visit, error);
}

template <typename Record>
bool ReadRecords(std::string_view name, std::vector<Record>& records,
                 std::vector<std::string>& notes, std::string& error) {
  records.clear();
  platform::RecordHandle file;
  int32_t count = 0;
  if (!OpenRecords(name, sizeof(Record), file, count, notes, error)) return false;
  records.reserve(static_cast<size_t>(count));
  // keep returns false for every record, so the scan never stops early and each record is copied.
  const store::RecordVisitor<Record> keep = [&](int32_t, const Record& record) {
    records.push_back(record);
    return false;
  };
  if (ScanOpened(file, count, keep, error)) return true;
  // A failed scan leaves no partial list, whereas VisitRecords' visitor may already have seen some
  // records.
  records.clear();
  return false;
}

template <typename Record>
bool ReplaceRecords(std::string_view name, const std::vector<Record>& records, std::string& error) {
  const std::string path = platform::DataPath(name);
  // Records go out as their raw bytes, sizeof(Record) each, in vector order; an empty vector gives
  // zero bytes to write.
  const auto* data = reinterpret_cast<const uint8_t*>(records.data());
  const int code = platform::WriteFileAtomically(path, {data, records.size() * sizeof(Record)});
  if (code != 0) error = "cannot write " + platform::LastFileFailure();
  return code == 0;
}

template bool VisitRecords(std::string_view, const store::RecordVisitor<store::PageRecord>&,
                           std::vector<std::string>&, std::string&);
template bool VisitRecords(std::string_view, const store::RecordVisitor<store::DayPlanRecord>&,
                           std::vector<std::string>&, std::string&);
template bool VisitRecords(std::string_view, const store::RecordVisitor<store::PhoneCard>&,
                           std::vector<std::string>&, std::string&);
template bool ReadRecords(std::string_view, std::vector<store::PageRecord>&,
                          std::vector<std::string>&, std::string&);
template bool ReadRecords(std::string_view, std::vector<store::DayPlanRecord>&,
                          std::vector<std::string>&, std::string&);
template bool ReadRecords(std::string_view, std::vector<store::PhoneCard>&,
                          std::vector<std::string>&, std::string&);
template bool ReplaceRecords(std::string_view, const std::vector<store::PageRecord>&, std::string&);
template bool ReplaceRecords(std::string_view, const std::vector<store::DayPlanRecord>&,
                             std::string&);
template bool ReplaceRecords(std::string_view, const std::vector<store::PhoneCard>&, std::string&);

}  // namespace exchange
