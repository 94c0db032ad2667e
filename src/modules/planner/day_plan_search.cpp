/*
 * Finds day planner records in HDAILY.DAT. Scan rebuilds SelectedDateKey from the system date and
 * passes each record from 0 to dayPlanCount - 1 to a match test. A match records its index in
 * dayPlanIndex and the given code in dayPlanFound. FindDayPlan, FindFreeDayPlan and FindTodayPlan
 * differ only in their test and code. The file is closed and any pending I/O error is dropped
 * after every scan and count.
 */
#include <functional>

#include "modules/planner/planner.h"
#include "platform/runtime/clock.h"
#include "shell/shell_state.h"
#include "store/date_key.h"
#include "store/io_error.h"
#include "store/record_file.h"

namespace planner {

std::string SelectedDateKey;
int32_t dayPlanIndex = 0;
uint8_t dayPlanFound = 0;

namespace {
void Scan(const std::function<bool(const store::DayPlanRecord&)>& matches, uint8_t found) {
  BuildDateKey();
  store::DayPlanFile.OpenFile("HDAILY.DAT");
  // The callback returns true on a match.
  store::DayPlanFile.ScanRecords(0, store::dayPlanCount - 1,
                                 [&](int32_t i, const store::DayPlanRecord& plan) {
                                   if (!matches(plan)) return false;
                                   dayPlanIndex = i;
                                   dayPlanFound = found;
                                   return true;
                                 });
  store::DayPlanFile.CloseFile();
  // Without the file the search finds nothing; its failure must not stop a later write.
  store::TakeIoError();
}
}  // namespace

// The key comes from the system date on each call.
void BuildDateKey() { SelectedDateKey = store::DateKey(platform::GetDate()); }

void CountDayPlans() {
  store::DayPlanFile.OpenFile("HDAILY.dat");
  store::DayPlanFile.CountRecords();
  store::DayPlanFile.CloseFile();
  store::TakeIoError();
}

void FindDayPlan() {
  Scan([](const store::DayPlanRecord& r) { return r.dateKey.Equals(SelectedDateKey); }, 1);
}

void FindFreeDayPlan() {
  // A record counts as free when its date key is empty or "XXX".
  Scan(
      [](const store::DayPlanRecord& r) { return r.dateKey.Equals("") || r.dateKey.Equals("XXX"); },
      2);
}

void FindTodayPlan() {
  // Matches shell::todayKey, though Scan still rebuilds SelectedDateKey first.
  Scan([](const store::DayPlanRecord& r) { return r.dateKey.Equals(shell::todayKey); }, 1);
}

void ResetPlannerState() {
  SelectedDateKey.clear();
  plannerLine = 0;
  dayPlanIndex = 0;
  dayPlanFound = 0;
}

}  // namespace planner
