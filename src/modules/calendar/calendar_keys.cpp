#include "modules/calendar/calendar_keys.h"

#include "modules/calendar/calendar.h"
#include "modules/calendar/month_grid.h"
#include "store/io_error.h"
#include "store/record_file.h"

namespace calendar {

KeyList AppointmentKeys;
KeyList PlannerKeys;

void KeyList::Clear() {
  count_ = 0;
  firstRecord_.clear();
}

void KeyList::Append(std::string_view recordKey) {
  firstRecord_.try_emplace(std::string(recordKey.substr(0, kEntryLength)), count_);
  ++count_;
}

std::optional<int32_t> KeyList::Find(std::string_view key) const {
  auto found = firstRecord_.find(std::string(key));
  if (found == firstRecord_.end()) return std::nullopt;
  return found->second;
}

namespace {
// Every record is read through the family's buffer, which keeps the last one, as any read does.
void LoadAppointmentKeys() {
  store::PageFile.OpenFile("HAPPOINT.dat");
  store::PageFile.CountRecords();
  AppointmentKeys.Clear();
  for (int32_t i = 0; i < store::pageCount; ++i) {
    store::PageFile.ReadRecord(i);
    AppointmentKeys.Append(store::CurrentPage.title.Text());
  }
  store::PageFile.CloseFile();
  // A file that cannot be read gives an empty list; its failure must not stop a later write.
  store::TakeIoError();
}
}  // namespace

void LoadPlannerKeys() {
  store::DayPlanFile.OpenFile("HDAILY.dat");
  store::DayPlanFile.CountRecords();
  PlannerKeys.Clear();
  for (int32_t i = 0; i < store::dayPlanCount; ++i) {
    store::DayPlanFile.ReadRecord(i);
    PlannerKeys.Append(store::CurrentDayPlan.dateKey.Text());
  }
  store::DayPlanFile.CloseFile();
  store::TakeIoError();
}

void LoadCalendarKeys() {
  LoadAppointmentKeys();
  LoadPlannerKeys();
}

void ReloadCalendarKeys() {
  LoadCalendarKeys();
  DrawMonthDays(0);
  DrawMonthDays(1);
}

void ResetCalendarState() {
  AppointmentKeys.Clear();
  PlannerKeys.Clear();
}

}  // namespace calendar
