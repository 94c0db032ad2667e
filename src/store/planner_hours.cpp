/*
 * Builds the hour labels of the planner's seventeen rows.
 */
#include "store/planner_hours.h"

namespace store {

std::array<PlannerHourLabel, kPlannerRows> PlannerHourLabels(int startHour) {
  std::array<PlannerHourLabel, kPlannerRows> labels;
  int hour = startHour;
  bool afternoonShown = false;
  std::string_view period = "AM";
  for (PlannerHourLabel& label : labels) {
    if (hour == 13) hour = 1;
    if (hour == 12) {
      // With a start of 6, the rows read 6:00 to 11:00 AM, then 12:00 PM with its period shown,
      // then 1:00 to 10:00 PM.
      period = afternoonShown ? "AM" : "PM";
      afternoonShown = true;
      label.periodShown = true;
    }
    label.clock = std::to_string(hour) + ":00";
    label.period = period;
    ++hour;
  }
  return labels;
}

}  // namespace store
