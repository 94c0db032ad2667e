#include "sync/local_data.h"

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
bool Read(const char* name, std::vector<Record>& records, size_t initial, std::string& error,
          const Record& blank = {}) {
  if (!exchange::ReadRecords(name, records, error)) return false;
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
  if (!Read(kCards, data.cards, 1, error) || !Read(kAppointments, data.appointments, 2, error) ||
      !Read(kPlans, data.plans, 2, error, FreeDayPlan()) || !Read(kReminders, data.reminders, 16, error) ||
      !Read(kTodos, data.todos, 16, error)) {
    return false;
  }
  data.settings = exchange::ReadDataSettings(notes);
  return true;
}

bool WriteLocalData(const LocalData& data, const ChangedFiles& changed, std::string& error) {
  return (!changed.cards || exchange::ReplaceRecords(kCards, data.cards, error)) &&
         (!changed.appointments ||
          exchange::ReplaceRecords(kAppointments, data.appointments, error)) &&
         (!changed.plans || exchange::ReplaceRecords(kPlans, data.plans, error)) &&
         (!changed.reminders || exchange::ReplaceRecords(kReminders, data.reminders, error)) &&
         (!changed.todos || exchange::ReplaceRecords(kTodos, data.todos, error));
}

}  // namespace syncing
