#include "exchange/record_files.h"

#include <cstdint>

#include "platform/files/atomic_file.h"
#include "platform/files/files.h"
#include "store/record_scan.h"

namespace exchange {

namespace {
// Far beyond what years of use make; a larger file is no data file of the program.
constexpr size_t kMaxFileBytes = size_t{1} << 30;
}  // namespace

template <typename Record>
bool ReadRecords(std::string_view name, std::vector<Record>& records,
                 std::vector<std::string>& notes, std::string& error) {
  records.clear();
  platform::RecordHandle file;
  if (const int code = file.OpenForReading(name); code != 0) {
    if (code == platform::kFileNotFound) return true;
    error = "cannot read " + platform::LastFileFailure();
    return false;
  }
  const std::string unreadable = "cannot read " + file.Path() + ": the file could not be read";
  const int64_t size = file.Size();
  if (size < 0) {
    error = unreadable;
    return false;
  }
  if (static_cast<uint64_t>(size) > kMaxFileBytes) {
    error = "cannot read " + file.Path() + ": too large for a data file";
    return false;
  }
  const int32_t count = static_cast<int32_t>(size / static_cast<int64_t>(sizeof(Record)));
  if (const int64_t torn = size % static_cast<int64_t>(sizeof(Record)); torn != 0) {
    notes.push_back(file.Path() + ": the last " + std::to_string(torn) +
                    " bytes are a torn record, left out");
  }
  records.reserve(count);
  Record last{};
  const store::ScanEnd end =
      store::ScanRecords<Record>(file, 0, count - 1, last, [&](int32_t, const Record& record) {
        records.push_back(record);
        return false;
      });
  if (end.failed || end.next != count) {
    records.clear();
    error = unreadable;
    return false;
  }
  return true;
}

template <typename Record>
bool ReplaceRecords(std::string_view name, const std::vector<Record>& records, std::string& error) {
  const std::string path = platform::DataPath(name);
  const auto* data = reinterpret_cast<const uint8_t*>(records.data());
  const int code = platform::WriteFileAtomically(path, {data, records.size() * sizeof(Record)});
  if (code != 0) error = "cannot write " + platform::LastFileFailure();
  return code == 0;
}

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
