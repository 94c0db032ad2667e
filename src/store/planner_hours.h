#pragma once
// The hours of the planner's rows and the labels the planner shows beside them.
#include <array>
#include <string>
#include <string_view>

namespace store {

inline constexpr int kPlannerRows = 17;

struct PlannerHourLabel {
  std::string clock;         // "9:00": the hour on a twelve-hour clock
  std::string_view period;   // "AM" or "PM": the half of the day the label column marks
  bool periodShown = false;  // the planner writes the period beside this row (at each 12)
};

// The labels of the rows from startHour on. Only 13 turns into 1, so a start above 12 counts on
// upward; the top row is the morning, the first 12 the afternoon, a second 12 the night.
std::array<PlannerHourLabel, kPlannerRows> PlannerHourLabels(int startHour);

}  // namespace store
