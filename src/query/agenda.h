#pragma once
// What the organiser holds for each day of a span: planner hours, the appointment page, and
// the reminders that fall on it.
#include <string>
#include <vector>

#include "query/calendar_days.h"
#include "store/records.h"

namespace query {

struct AgendaHour {
  int row = 0;        // 0 to 16, from the planner's start hour
  LocalTime start;    // an hour past midnight falls on the next day
  std::string label;  // "9:00 AM", as the planner labels the row
  std::string text;   // UTF-8, without trailing blanks
};

struct AgendaReminder {
  int number = 0;  // 1 to 15
  std::string title;
  std::vector<std::string> lines;
};

struct AgendaDay {
  platform::Date date;
  std::vector<AgendaHour> hours;
  std::vector<std::string> pageLines;  // the appointment page's lines that hold text
  std::vector<AgendaReminder> reminders;

  bool Empty() const { return hours.empty() && pageLines.empty() && reminders.empty(); }
};

struct AgendaSources {
  const std::vector<store::DayPlanRecord>& planner;
  const std::vector<store::PageRecord>& appointments;
  const std::vector<store::PageRecord>& reminders;
  int plannerStartHour = 6;
};

// The days from `from` on, `days` of them, each with what it holds (empty days too). A day's
// planner and appointment pages are the first records titled with its day key, as the calendar
// finds them; a reminder falls on every day whose month and day its title names.
std::vector<AgendaDay> Agenda(const AgendaSources& sources, const platform::Date& from, int days);

}  // namespace query
