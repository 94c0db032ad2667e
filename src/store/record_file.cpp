#include "store/record_file.h"

#include <algorithm>
#include <limits>
#include <span>

#include "store/io_error.h"

namespace store {

namespace {
template <typename Record>
std::span<uint8_t, sizeof(Record)> BytesOf(Record& record) {
  return std::span<uint8_t, sizeof(Record)>(reinterpret_cast<uint8_t*>(&record), sizeof(Record));
}
}  // namespace

template <typename Record>
void RecordFile<Record>::OpenFile(std::string_view name) {
  // The handle closes the file it held before opening the new one.
  StoreIoError(handle_.Open(name, false));
  TakeIoError();
}

template <typename Record>
void RecordFile<Record>::CreateFile(std::string_view name) {
  StoreIoError(handle_.Open(name, true));
  StopOnIoError();
}

template <typename Record>
void RecordFile<Record>::CloseFile() {
  if (!handle_.IsOpen()) return StoreIoError(platform::kFileNotOpen);
  handle_.Close();
}

template <typename Record>
std::optional<int64_t> RecordFile<Record>::RecordsInFile() const {
  int64_t size = handle_.Size();
  if (size < 0) return std::nullopt;
  return size / kRecordSize;
}

template <typename Record>
void RecordFile<Record>::CountRecords() {
  count_ = 0;
  if (!handle_.IsOpen()) return StoreIoError(platform::kFileNotOpen);
  std::optional<int64_t> records = RecordsInFile();
  if (!records) return StoreIoError(platform::kReadPastEnd);
  // Records past the reach of 32-bit record numbers are not counted rather than wrapping the count.
  count_ = static_cast<int32_t>(std::min<int64_t>(*records, std::numeric_limits<int32_t>::max()));
}

template <typename Record>
void RecordFile<Record>::ReadRecord(int32_t n) {
  if (!handle_.IsOpen()) return StoreIoError(platform::kFileNotOpen);
  Record record;
  if (n < 0 || handle_.ReadAt(n * kRecordSize, BytesOf(record)) != kRecordSize) {
    return StoreIoError(platform::kReadPastEnd);
  }
  buffer_ = record;
}

template <typename Record>
void RecordFile<Record>::WriteBufferAt(int64_t n) {
  if (handle_.WriteAt(n * kRecordSize, BytesOf(buffer_)) != kRecordSize) {
    StoreIoError(platform::kDiskWriteError);
  }
}

template <typename Record>
void RecordFile<Record>::AppendRecord() {
  if (!handle_.IsOpen()) return StoreIoError(platform::kFileNotOpen);
  std::optional<int64_t> records = RecordsInFile();
  if (!records) return StoreIoError(platform::kDiskWriteError);
  WriteBufferAt(*records);
}

template <typename Record>
void RecordFile<Record>::WriteRecord(int32_t n) {
  if (!handle_.IsOpen()) {
    StoreIoError(platform::kFileNotOpen);
  } else if (std::optional<int64_t> records = RecordsInFile(); !records || n < 0 || n > *records) {
    StoreIoError(platform::kDiskWriteError);
  } else {
    WriteBufferAt(n);
  }
  StopOnIoError();
}

template <typename Record>
void RecordFile<Record>::Reset() {
  handle_.Close();
  buffer_ = Record{};
  count_ = 0;
}

template class RecordFile<PageRecord>;
template class RecordFile<DayPlanRecord>;
template class RecordFile<PhoneCard>;

PageRecord CurrentPage{};
int32_t pageCount = 0;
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
  IoError = 0;
}

}  // namespace store
