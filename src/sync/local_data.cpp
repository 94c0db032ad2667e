/*
 * Loads the five record files of the data directory into LocalData, keeps a hash of each as read,
 * and writes back, or hands out the bytes of, the files a ChangedFiles marks. A file's content is
 * treated as the raw memory of its record vector, so reading, hashing and writing all follow the
 * same record layout.
 */
#include "sync/local_data.h"

#include "exchange/item_text.h"
#include "exchange/record_files.h"

namespace syncing {

namespace {

constexpr const char* kCards = "HBPHONE.dat";
constexpr const char* kAppointments = "HAPPOINT.dat";
constexpr const char* kPlans = "HDAILY.dat";
constexpr const char* kReminders = "HREMIND.DAT";
constexpr const char* kTodos = "HTODO.DAT";

// What the program's start-up makes of a missing file.
template <typename Record>
std::string Bytes(const std::vector<Record>& records) {
  // The vector's memory as it lies, so the hash and the written file match the record layout byte
  // for byte.
  return std::string(reinterpret_cast<const char*>(records.data()),
                     records.size() * sizeof(Record));
}

template <typename Record>
bool Read(const char* name, std::vector<Record>& records, size_t initial,
          std::vector<std::pair<std::string, std::string>>& hashes, std::vector<std::string>& notes,
          std::string& error, const Record& blank = {}) {
  if (!exchange::ReadRecords(name, records, notes, error)) return false;
  // The hash is taken before any blanks are filled in. A missing or empty file therefore keeps an
  // empty hash while its vector still gets initial records, for example sixteen blank reminders.
  hashes.emplace_back(name, records.empty() ? "" : exchange::BytesHash(Bytes(records)));
  if (records.empty()) records.assign(initial, blank);
  return true;
}

store::DayPlanRecord FreeDayPlan() {
  store::DayPlanRecord plan{};
  plan.dateKey.Assign("XXX");
  return plan;
}

}  // namespace

bool ReadLocalData(LocalData& data, std::vector<std::string>& notes, std::string& error) {
  auto& hashes = data.readHashes;
  // Cleared first so that a second read does not leave two hashes for one file. The reads stop at
  // the first failure, and the later vectors are left untouched.
  hashes.clear();
  if (!Read(kCards, data.cards, 1, hashes, notes, error) ||
      !Read(kAppointments, data.appointments, 2, hashes, notes, error) ||
      !Read(kPlans, data.plans, 2, hashes, notes, error, FreeDayPlan()) ||
      !Read(kReminders, data.reminders, 16, hashes, notes, error) ||
      !Read(kTodos, data.todos, 16, hashes, notes, error)) {
    return false;
  }
  data.settings = exchange::ReadDataSettings(notes);
  return true;
}

bool WriteLocalData(const LocalData& data, const ChangedFiles& changed, std::string& error) {
  // Files are written in field order, and the first failure stops the rest, so earlier files may
  // already be replaced when this returns false.
  return (!changed.cards || exchange::ReplaceRecords(kCards, data.cards, error)) &&
         (!changed.appointments ||
          exchange::ReplaceRecords(kAppointments, data.appointments, error)) &&
         (!changed.plans || exchange::ReplaceRecords(kPlans, data.plans, error)) &&
         (!changed.reminders || exchange::ReplaceRecords(kReminders, data.reminders, error)) &&
         (!changed.todos || exchange::ReplaceRecords(kTodos, data.todos, error));
}

std::vector<RecordFileBytes> ChangedRecordFiles(const LocalData& data,
                                                const ChangedFiles& changed) {
  // The hash recorded for the named file, or an empty string when none was recorded.
  const auto readHash = [&data](const char* name) {
    for (const auto& [file, hash] : data.readHashes) {
      if (file == name) return hash;
    }
    return std::string();
  };
  std::vector<RecordFileBytes> files;
  const auto add = [&](bool marked, const char* name, std::string bytes) {
    if (marked) files.push_back({name, std::move(bytes), readHash(name)});
  };
  add(changed.cards, kCards, Bytes(data.cards));
  add(changed.appointments, kAppointments, Bytes(data.appointments));
  add(changed.plans, kPlans, Bytes(data.plans));
  add(changed.reminders, kReminders, Bytes(data.reminders));
  add(changed.todos, kTodos, Bytes(data.todos));
  return files;
}

}  // namespace syncing
