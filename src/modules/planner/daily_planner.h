#pragma once
#include <cstdint>

namespace planner {

// The row under the bar, 0 to 16.
extern int plannerLine;

// The planner screen on record dayPlanIndex; returns on ESC with keyChar and buttons cleared.
void DailyPlanner();

}  // namespace planner
