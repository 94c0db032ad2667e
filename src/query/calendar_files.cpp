/*
 * Reads the three calendar record files and the planner start hour into one CalendarFiles; each
 * read is independent, so a damaged file only adds its note and leaves the others read.
 */
#include "query/calendar_files.h"

#include "exchange/tool_setup.h"
#include "query/data_files.h"

namespace query {

CalendarFiles ReadCalendarFiles(std::vector<std::string>& notes) {
  CalendarFiles files;
  files.planner = ReadForQuery<store::DayPlanRecord>(kPlannerFile, notes);
  files.appointments = ReadForQuery<store::PageRecord>(kAppointmentFile, notes);
  files.reminders = ReadForQuery<store::PageRecord>(kReminderFile, notes);
  files.plannerStartHour = exchange::ReadDataSettings(notes).plannerStartHour;
  return files;
}

}  // namespace query
