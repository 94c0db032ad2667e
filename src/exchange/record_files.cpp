#include "exchange/record_files.h"

#include <cstdint>
#include <cstring>

#include "platform/files/atomic_file.h"
#include "platform/files/files.h"

namespace exchange {

namespace {
// Far beyond what years of use make; a larger file is no data file of the program.
constexpr size_t kMaxFileBytes = size_t{1} << 30;
}  // namespace

template <typename Record>
bool ReadRecords(std::string_view name, std::vector<Record>& records,
                 std::vector<std::string>& notes, std::string& error) {
  records.clear();
  const std::string path = platform::DataPath(name);
  int code = 0;
  const auto bytes = platform::ReadDataFileBytes(path, kMaxFileBytes + 1, &code);
  if (!bytes) {
    if (code == platform::kFileNotFound) return true;
    error = "cannot read " + platform::LastFileFailure();
    return false;
  }
  if (bytes->size() > kMaxFileBytes) {
    error = "cannot read " + path + ": too large for a data file";
    return false;
  }
  records.resize(bytes->size() / sizeof(Record));
  if (const size_t torn = bytes->size() % sizeof(Record); torn != 0) {
    notes.push_back(path + ": the last " + std::to_string(torn) +
                    " bytes are a torn record, left out");
  }
  if (!records.empty()) std::memcpy(records.data(), bytes->data(), records.size() * sizeof(Record));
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
