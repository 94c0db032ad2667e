#pragma once
// Files of fixed-size records. Each record family has one handle, one buffer and one count,
// shared by every module that keeps its data in that family's files.
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

#include "platform/files/files.h"
#include "store/record_scan.h"
#include "store/records.h"

namespace store {

// Lenient operations leave a failure in IoError and go on; CreateFile and WriteRecord are strict
// and stop the program when an error is pending after them.
template <typename Record>
class RecordFile {
 public:
  static constexpr int64_t kRecordSize = sizeof(Record);

  constexpr RecordFile(Record& buffer, int32_t& count) : buffer_(buffer), count_(count) {}

  // Closes a file still open first. Takes IoError afterwards, so a missing file is only noticed
  // by the next operation on the closed handle.
  void OpenFile(std::string_view name);
  // Creates the file with `records` copies of the buffer. It appears under its name only once it
  // is whole, and a file that is there already (one that could not be opened) is never replaced.
  // Strict.
  void CreateFile(std::string_view name, int32_t records);
  // Repairs a file that a crash or a full disk cut short: a torn record at its end is cut off,
  // and a file of fewer than `records` records is filled up with copies of `empty`. Its whole
  // records stay as they are, and a file that needs nothing is not written. Strict.
  void CompleteFile(std::string_view name, int32_t records, const Record& empty);
  void CloseFile();
  // Whole records only: a torn record at the end does not count. A file holding more records than
  // 32-bit record numbers reach counts as the most they reach.
  void CountRecords();
  // A record that is not wholly in the file leaves the buffer as it was.
  void ReadRecord(int32_t n);
  // ReadRecord for first to last in turn, with visit looking at each record after its read and
  // returning true to stop there; the file is read a block at a time. Records it does not hold
  // go through ReadRecord itself, so the visitor sees the buffer as that leaves it.
  void ScanRecords(int32_t first, int32_t last, const RecordVisitor<Record>& visit);
  // Writes at the file's own end, whatever the count variable says.
  void AppendRecord();
  // Strict. n may be at most the number of records (n equal to it appends); a number beyond is
  // refused with a write error rather than leaving a gap of records nobody wrote.
  void WriteRecord(int32_t n);

  const Record& Buffer() const { return buffer_; }
  // The open file's stamp; nullopt when none is open.
  std::optional<platform::FileStamp> Stamp() const { return handle_.Stamp(); }

  // Closes the handle without a report and empties buffer and count.
  void Reset();

 private:
  std::optional<int64_t> RecordsInFile() const;
  void WriteBufferAt(int64_t n);
  void StoreNotOpen();

  platform::RecordHandle handle_;
  Record& buffer_;
  int32_t& count_;
};

extern template class RecordFile<PageRecord>;
extern template class RecordFile<DayPlanRecord>;
extern template class RecordFile<PhoneCard>;

extern PageRecord CurrentPage;
extern int32_t pageCount;
extern RecordFile<PageRecord> PageFile;

extern DayPlanRecord CurrentDayPlan;
extern int32_t dayPlanCount;
extern RecordFile<DayPlanRecord> DayPlanFile;

extern PhoneCard CurrentCard;
extern int32_t cardCount;
extern RecordFile<PhoneCard> PhoneFile;

// Runs before ahead of the next write to the data file named name, once: for a reader that left
// its reading for later and must still see the file as it stood when it asked. One for each file:
// a later call for the same file takes the place of the one waiting.
void BeforeNextWrite(std::string_view name, std::function<void()> before);

// Back to the state of program start: handles closed, buffers zero, counts 0, no pending error,
// nothing waiting for a write.
void ResetStoreState();

}  // namespace store
