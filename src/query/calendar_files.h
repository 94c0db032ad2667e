#pragma once
// The planner, appointment and reminder files as the agenda and the notifier read them.
#include <string>
#include <vector>

#include "query/agenda.h"
#include "store/records.h"

namespace query {

struct CalendarFiles {
  std::vector<store::DayPlanRecord> planner;
  std::vector<store::PageRecord> appointments;
  std::vector<store::PageRecord> reminders;
  int plannerStartHour = 6;

  AgendaSources Sources() const { return {planner, appointments, reminders, plannerStartHour}; }
};

// Damaged files and settings are named in notes; what can be read is still kept.
CalendarFiles ReadCalendarFiles(std::vector<std::string>& notes);

}  // namespace query
