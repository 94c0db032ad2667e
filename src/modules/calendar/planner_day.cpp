/*
 * Opens or blanks the selected day's page in the daily planner file. Both paths go through
 * MakeDayPlan, which resets store::CurrentDayPlan before setting its key. Opening creates the page
 * first when planner::FindDayPlan does not report it found: it reuses a free record when one is
 * found, or appends otherwise. After the planner, the calendar is redrawn with the planner keys
 * reloaded, so a new page shows its "P".
 */
#include "modules/calendar/planner_day.h"

#include <optional>

#include "modules/calendar/calendar_keys.h"
#include "modules/calendar/calendar_screen.h"
#include "modules/calendar/month_grid.h"
#include "modules/planner/planner.h"
#include "store/io_error.h"
#include "store/record_file.h"

namespace calendar {

namespace {
using store::CurrentDayPlan;
using store::DayPlanFile;

// The bytes behind the key are zero, so the file keeps nothing of another page.
void MakeDayPlan(std::string_view key) {
  CurrentDayPlan = store::DayPlanRecord{};
  CurrentDayPlan.dateKey.Assign(key);
}

void CreateDayPlan() {
  planner::FindFreeDayPlan();
  MakeDayPlan(planner::SelectedDateKey);
  // A value of 2 means a free record was found, and the page overwrites it at
  // planner::dayPlanIndex.
  if (planner::dayPlanFound == 2) {
    DayPlanFile.OpenFile("HDAILY.dat");
    DayPlanFile.WriteRecord(planner::dayPlanIndex);
  } else {
    DayPlanFile.OpenFile("HDAILY.DAT");
    DayPlanFile.AppendRecord();
    store::StopOnIoError();
    // An appended page takes the number store::dayPlanCount.
    planner::dayPlanIndex = store::dayPlanCount;
  }
  DayPlanFile.CloseFile();
}
}  // namespace

void OpenPlannerDay() {
  planner::CountDayPlans();
  planner::dayPlanFound = 0;
  planner::dayPlanIndex = 0;
  planner::FindDayPlan();
  // Only a value of 1 counts as an existing page. Any other value creates one.
  if (planner::dayPlanFound != 1) CreateDayPlan();
  planner::DailyPlanner();
  CalendarScreen();
  DrawMonthFrame();
  LoadPlannerKeys();
  DrawMonthDays(0);
  DrawMonthDays(1);
}

void DeletePlannerDay() {
  MakeDayPlan(" ");
  planner::BuildDateKey();
  const std::optional<int32_t> page = PlannerKeys.Find(planner::SelectedDateKey);
  // A day with no planner page writes nothing.
  if (!page) return;
  planner::dayPlanIndex = *page;
  DayPlanFile.OpenFile("HDAILY.dat");
  DayPlanFile.WriteRecord(*page);
  DayPlanFile.CloseFile();
}

}  // namespace calendar
