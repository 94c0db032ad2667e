#pragma once
// Appointments, planner hours, reminders and to-do items as one iCalendar file.
#include <string>
#include <vector>

#include "store/records.h"

namespace exchange {

struct CalendarData {
  std::vector<store::PageRecord> appointments;  // HAPPOINT.dat
  std::vector<store::DayPlanRecord> dayPlans;   // HDAILY.dat
  std::vector<store::PageRecord> reminders;     // HREMIND.DAT
  std::vector<store::PageRecord> todos;         // HTODO.DAT
  int plannerStartHour = 6;
};

// One all-day event per appointment page, one timed event per filled planner row, one yearly
// all-day event per reminder and one to-do per to-do item. Every component's UID is made from
// its file and record (and day), so a second export names the same things alike. Records that
// name no day are left out with a note.
std::string CalendarText(const CalendarData& data, std::vector<std::string>& notes);

}  // namespace exchange
