#pragma once
// The daily planner as the main screen, the calendar and the phone book enter it: the planner
// screen, and finding the day's page it is opened on.
#include <cstdint>
#include <string>

namespace planner {

// The row under the bar, 0 to 16.
extern int plannerLine;

extern std::string SelectedDateKey;  // the DateKey of the selected (system) date
extern int32_t dayPlanIndex;         // record of the day page in use
extern uint8_t dayPlanFound;         // 0 none, 1 the day's page, 2 a free record

// The planner screen on record dayPlanIndex; returns on ESC with keyChar and buttons cleared.
void DailyPlanner();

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
