#pragma once
// Finding a day's planner page, shared by the main screen, the calendar and the phone book.
#include <cstdint>
#include <string>

namespace planner {

extern std::string SelectedDateKey;  // the DateKey of the selected (system) date
extern int32_t dayPlanIndex;         // record of the day page in use
extern uint8_t dayPlanFound;         // 0 none, 1 the day's page, 2 a free record

void BuildDateKey();
// Counts the records of HDAILY.dat into dayPlanCount; a file that cannot be read counts 0.
void CountDayPlans();
// Each search first builds SelectedDateKey and scans records 0 .. dayPlanCount - 1.
// Without a match dayPlanIndex and dayPlanFound stay as they were.
void FindDayPlan();
void FindFreeDayPlan();
void FindTodayPlan();

void ResetPlannerState();

}  // namespace planner
