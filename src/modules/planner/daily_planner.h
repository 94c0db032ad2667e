#pragma once

namespace planner {

// The planner screen on record dayPlanIndex; returns on ESC with keyChar and buttons cleared.
void DailyPlanner();

}  // namespace planner
