/*
 * Reads and writes whole fixed-size records between a platform handle and a buffer variable that
 * each RecordFile refers to, keeping failures as a pending IoError; CreateFile, CompleteFile and
 * WriteRecord call StopOnIoError after their work. Three instances, for pages, day plans and phone
 * cards, are bound to the global buffers and counts defined here. AppendRecord and WriteRecord
 * write through WriteBufferAt, which first runs any callback that BeforeNextWrite left for the
 * file's path. ResetStoreState closes all three and clears those callbacks, the key cache and the
 * pending error.
 */
#include "store/record_file.h"

#include <algorithm>
#include <limits>
#include <map>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "platform/runtime/host.h"
#include "store/io_error.h"
#include "store/key_cache.h"

namespace store {

namespace {
// The span's extent is fixed at sizeof(Record), so a read through it can fill at most one record.
template <typename Record>
std::span<uint8_t, sizeof(Record)> BytesOf(Record& record) {
  return std::span<uint8_t, sizeof(Record)>(reinterpret_cast<uint8_t*>(&record), sizeof(Record));
}

// Copies are laid end to end: 3 copies of a 1196-byte PhoneCard give 3588 bytes, and a count of 0
// or less gives an empty vector.
template <typename Record>
std::vector<uint8_t> Copies(const Record& record, int64_t count) {
  const auto* bytes = reinterpret_cast<const uint8_t*>(&record);
  std::vector<uint8_t> copies;
  for (int64_t i = 0; i < count; ++i) copies.insert(copies.end(), bytes, bytes + sizeof(Record));
  return copies;
}

// An error of the system's, with the file and the reason it gave.
void StoreFileError(int code) {
  // A code of 0 means success and stores nothing, so a call's result can be passed straight in.
  if (code != 0) StoreIoError(code, platform::LastFileFailure());
}

std::string BeyondTheEnd(const std::string& path, int64_t n) {
  // The message numbers records from 1, so record n = 0 is reported as record 1.
  return path + ": record " + std::to_string(n + 1) + " is beyond the end of the file";
}

// By the path the data file's name leads to, as the handles name their files; one for each file.
std::map<std::string, std::function<void()>> beforeWrites;

void RunBeforeWrite(const std::string& path) {
  const auto waiting = beforeWrites.find(path);
  if (waiting == beforeWrites.end()) return;
  // Taken out first: what it runs may read the file, or ask to run before a write again.
  const std::function<void()> before = std::move(waiting->second);
  beforeWrites.erase(waiting);
  before();
}
}  // namespace

// The key is the data path of name, the same form as handle_.Path() that RunBeforeWrite looks up;
// assigning replaces any callback already waiting for that file.
void BeforeNextWrite(std::string_view name, std::function<void()> before) {
  beforeWrites[platform::DataPath(name)] = std::move(before);
}

template <typename Record>
void RecordFile<Record>::OpenFile(std::string_view name) {
  // The handle closes the file it held before opening the new one.
  StoreIoError(handle_.Open(name, false));
  TakeIoError();
}

template <typename Record>
void RecordFile<Record>::CreateFile(std::string_view name, int32_t records) {
  // The handle is closed here and never reopened, so a record can only be read after a later
  // OpenFile.
  handle_.Close();
  // The current buffer is the pattern for every record: records = 5 writes five copies of it.
  StoreFileError(platform::CreateDataFile(name, Copies(buffer_, records)));
  StopOnIoError();
}

template <typename Record>
void RecordFile<Record>::CompleteFile(std::string_view name, int32_t records, const Record& empty) {
  StoreFileError(handle_.Open(name, false));
  const int64_t size = handle_.Size();
  // A 5000-byte PageRecord file gives whole = 3 (4746 bytes) and torn = 254.
  const int64_t whole = size / kRecordSize;
  const int64_t torn = size % kRecordSize;
  const std::string& path = handle_.Path();
  if (size > 0 && torn != 0) {
    StoreFileError(handle_.Truncate(whole * kRecordSize));
    if (IoError == 0) {
      platform::Warn(path + ": the torn record at its end (" + std::to_string(torn) +
                     " bytes) was cut off");
    }
  }
  // A size below 0 means it could not be read and nothing is filled; an error from the cut also
  // stops the filling. With records = 10 and whole = 3, seven copies of empty go from byte 3 *
  // kRecordSize on.
  if (size >= 0 && whole < records && IoError == 0) {
    const std::vector<uint8_t> filler = Copies(empty, records - whole);
    // A short write counts as a failure just like an error return.
    if (handle_.WriteAt(whole * kRecordSize, filler) != static_cast<int64_t>(filler.size())) {
      StoreFileError(platform::kDiskWriteError);
    } else {
      platform::Warn(path + ": completed from " + std::to_string(whole) + " to " +
                     std::to_string(records) + " records with empty ones");
    }
  }
  // The handle is closed in every case, before a pending error can stop the program.
  handle_.Close();
  StopOnIoError();
}

template <typename Record>
void RecordFile<Record>::StoreNotOpen() {
  StoreIoError(platform::kFileNotOpen, handle_.NotOpenReason());
}

template <typename Record>
void RecordFile<Record>::CloseFile() {
  if (!handle_.IsOpen()) return StoreNotOpen();
  handle_.Close();
}

template <typename Record>
std::optional<int64_t> RecordFile<Record>::RecordsInFile() const {
  int64_t size = handle_.Size();
  // A negative size means the size could not be read; division drops a torn tail, so 5000 bytes of
  // PageRecords count as 3.
  if (size < 0) return std::nullopt;
  return size / kRecordSize;
}

template <typename Record>
void RecordFile<Record>::CountRecords() {
  // Zeroed first, so after any failure the count reads 0 rather than a stale value.
  count_ = 0;
  if (!handle_.IsOpen()) return StoreNotOpen();
  std::optional<int64_t> records = RecordsInFile();
  if (!records) return StoreIoError(platform::kReadPastEnd);
  // Records past the reach of 32-bit record numbers are not counted rather than wrapping the count.
  count_ = static_cast<int32_t>(std::min<int64_t>(*records, std::numeric_limits<int32_t>::max()));
}

template <typename Record>
void RecordFile<Record>::ReadRecord(int32_t n) {
  if (!handle_.IsOpen()) return StoreNotOpen();
  Record record;
  // A negative n is never read: read stays 0 and is reported below as beyond the end. The offset
  // is computed in 64 bits, as kRecordSize is int64_t.
  const int64_t read = n < 0 ? 0 : handle_.ReadAt(n * kRecordSize, BytesOf(record));
  if (read < 0) return StoreFileError(platform::kDiskReadError);
  // A short read, such as 700 of 1196 bytes at a torn end, is reported as beyond the end.
  if (read != kRecordSize)
    return StoreIoError(platform::kReadPastEnd, BeyondTheEnd(handle_.Path(), n));
  // Read into a local first, so a failed or short read leaves the shared buffer untouched.
  buffer_ = record;
}

template <typename Record>
void RecordFile<Record>::ScanRecords(int32_t first, int32_t last,
                                     const RecordVisitor<Record>& visit) {
  // The block scan hands over what the file holds whole and leaves its last record in the buffer;
  // end.next is the first record not handed over.
  const ScanEnd end = store::ScanRecords(handle_, first, last, buffer_, visit);
  if (end.stopped) return;
  // This covers both records past the file's end and a block that could not be viewed; each goes
  // through ReadRecord, which reports it.
  for (int64_t n = end.next; n <= last; ++n) {
    ReadRecord(static_cast<int32_t>(n));
    if (visit(static_cast<int32_t>(n), buffer_)) return;
  }
}

template <typename Record>
void RecordFile<Record>::WriteBufferAt(int64_t n) {
  // The waiting callback runs before the bytes change, even when the write then fails.
  RunBeforeWrite(handle_.Path());
  if (handle_.WriteAt(n * kRecordSize, BytesOf(buffer_)) != kRecordSize) {
    StoreFileError(platform::kDiskWriteError);
  }
}

template <typename Record>
void RecordFile<Record>::AppendRecord() {
  if (!handle_.IsOpen()) return StoreNotOpen();
  std::optional<int64_t> records = RecordsInFile();
  if (!records) return StoreIoError(platform::kDiskWriteError);
  // The position is the size in whole records, so a torn tail is overwritten by the new record.
  WriteBufferAt(*records);
}

template <typename Record>
void RecordFile<Record>::WriteRecord(int32_t n) {
  if (!handle_.IsOpen()) {
    StoreNotOpen();
  } else if (std::optional<int64_t> records = RecordsInFile(); !records || n < 0 || n > *records) {
    StoreIoError(platform::kDiskWriteError, BeyondTheEnd(handle_.Path(), n));
  } else {
    WriteBufferAt(n);
  }
  // Every error stored on either path, not being open included, stops the program here.
  StopOnIoError();
}

template <typename Record>
void RecordFile<Record>::Reset() {
  handle_.Close();
  buffer_ = Record{};
  count_ = 0;
}

// The header's extern declarations keep other files from instantiating these three again.
template class RecordFile<PageRecord>;
template class RecordFile<DayPlanRecord>;
template class RecordFile<PhoneCard>;

PageRecord CurrentPage{};
int32_t pageCount = 0;
// PageFile reads into and writes from CurrentPage and counts into pageCount through references it
// holds for the program's life.
RecordFile<PageRecord> PageFile(CurrentPage, pageCount);

DayPlanRecord CurrentDayPlan{};
int32_t dayPlanCount = 0;
RecordFile<DayPlanRecord> DayPlanFile(CurrentDayPlan, dayPlanCount);

PhoneCard CurrentCard{};
int32_t cardCount = 0;
RecordFile<PhoneCard> PhoneFile(CurrentCard, cardCount);

void ResetStoreState() {
  PageFile.Reset();
  DayPlanFile.Reset();
  PhoneFile.Reset();
  beforeWrites.clear();
  ResetKeyCacheState();
  // Taken last, so no error from the resets above stays pending.
  TakeIoError();
}

}  // namespace store
