/*
 * CalendarText makes a CalendarBuilder, which owns one VCALENDAR, and then makes four passes, one
 * over each source: appointment pages, planner rows, reminders and to-dos. Each pass adds its
 * components through Add, which gives every component a UID and the DTSTAMP taken once when the
 * builder was made. Records that name no day are skipped and described in notes. UIDs are built
 * from the source file, the zero-based record index and, where there is one, the day and row. Text
 * finally serializes and refolds the whole calendar.
 */
#include "exchange/ics_export.h"

#include <cstdio>
#include <optional>

#include "exchange/day_key.h"
#include "exchange/ical_handle.h"
#include "exchange/page_layout.h"
#include "exchange/text_lines.h"
#include "platform/text/text_encoding.h"
#include "store/reminder_date.h"

namespace exchange {

namespace {

// Only these records are items of the lists; the file's last record is never shown.
constexpr size_t kListEntries = 15;
// Row r starts at plannerStartHour + r; with the default start of 6, row 16 starts at 22:00.
constexpr int kPlannerRows = 17;
// Reminders recur every year; they start in the program's first year, a leap year, so a
// reminder on 2/29 has a first day too.
constexpr int kReminderFirstYear = 1980;

// This returns the first line that is not blank, trimmed, or an empty string when every line is
// blank.
std::string FirstLine(const std::vector<std::string>& lines) {
  for (const std::string& line : lines) {
    if (!Trim(line).empty()) return Trim(line);
  }
  return {};
}

// For example, 2024-3-5 becomes "20240305" for use in UIDs.
std::string Digits8(const platform::Date& date) {
  char text[16];
  std::snprintf(text, sizeof text, "%04d%02d%02d", date.year, date.month, date.day);
  return text;
}

// A date-only value makes DTSTART an all-day value with no time.
icaltimetype DayOf(const platform::Date& date) {
  icaltimetype day = icaltime_null_date();
  day.year = date.year;
  day.month = date.month;
  day.day = date.day;
  return day;
}

// A wall-clock time with no zone: planner hours are local to wherever the user is.
icaltimetype HourOf(const platform::Date& date, int hour) {
  icaltimetype time = icaltime_null_time();
  time.year = date.year;
  time.month = date.month;
  time.day = date.day;
  time.hour = hour;
  // Normalizing carries a row past midnight over to the next day: a start hour of 10 plus row 16
  // gives 26, which becomes 02:00 on the following day.
  return icaltime_normalize(time);
}

class CalendarBuilder {
 public:
  // The stamp is taken once in UTC, so every component of one export carries the same DTSTAMP.
  CalendarBuilder() : calendar_(icalcomponent_new_vcalendar()) {
    icalcomponent_add_property(calendar_.get(), icalproperty_new_prodid("-//Velmaro//Velmaro//EN"));
    icalcomponent_add_property(calendar_.get(), icalproperty_new_version("2.0"));
    icalcomponent_add_property(calendar_.get(), icalproperty_new_calscale("GREGORIAN"));
    stamp_ = icaltime_current_time_with_zone(icaltimezone_get_utc_timezone());
  }

  // A new component in the calendar with its UID and stamp; the calendar owns it.
  icalcomponent* Add(icalcomponent* component, const std::string& uid) {
    icalcomponent_add_property(component, icalproperty_new_uid(uid.c_str()));
    icalcomponent_add_property(component, icalproperty_new_dtstamp(stamp_));
    icalcomponent_add_component(calendar_.get(), component);
    return component;
  }

  static void AddText(icalcomponent* component, icalproperty* (*make)(const char*),
                      const std::string& text) {
    // Empty text adds no property, so a component never carries an empty SUMMARY or DESCRIPTION.
    if (!text.empty()) icalcomponent_add_property(component, make(text.c_str()));
  }

  std::string Text() { return ComponentText(calendar_.get()); }

 private:
  ComponentHandle calendar_;
  icaltimetype stamp_;
};

void AddAppointments(CalendarBuilder& builder, const CalendarData& data,
                     std::vector<std::string>& notes) {
  for (size_t n = 0; n < data.appointments.size(); ++n) {
    const store::PageRecord& page = data.appointments[n];
    const std::string key = page.title.Text();
    if (key.empty()) continue;  // a free record
    const std::optional<platform::Date> day = DayOfKey(key);
    if (!day) {
      notes.push_back("HAPPOINT.dat record " + std::to_string(n + 1) + ": \"" +
                      platform::DecodeCp437(key) + "\" names no day; not exported");
      continue;
    }
    icalcomponent* event =
        builder.Add(icalcomponent_new_vevent(),
                    "happoint-" + std::to_string(n) + "-" + Digits8(*day) + "@velmaro");
    icalcomponent_add_property(event, icalproperty_new_dtstart(DayOf(*day)));
    // The summary is the page's first non-blank line, and the description is the whole page text.
    const std::vector<std::string> lines = PageLines(page, kAppointmentLineLength);
    CalendarBuilder::AddText(event, icalproperty_new_summary, FirstLine(lines));
    CalendarBuilder::AddText(event, icalproperty_new_description,
                             PageText(page, kAppointmentLineLength));
  }
}

void AddPlannerRows(CalendarBuilder& builder, const CalendarData& data,
                    std::vector<std::string>& notes) {
  for (size_t n = 0; n < data.dayPlans.size(); ++n) {
    const store::DayPlanRecord& plan = data.dayPlans[n];
    const std::string key = plan.dateKey.Text();
    // Free records ("", "XXX") and deleted ones (" ") belong to no day.
    if (Trim(key).empty() || key == "XXX") continue;
    const std::optional<platform::Date> day = DayOfKey(key);
    if (!day) {
      notes.push_back("HDAILY.dat record " + std::to_string(n + 1) + ": \"" +
                      platform::DecodeCp437(key) + "\" names no day; not exported");
      continue;
    }
    for (int row = 0; row < kPlannerRows; ++row) {
      // Rows are decoded from CP437 and trimmed, and a blank row adds no event.
      const std::string text = Trim(platform::DecodeCp437(plan.planLines[row].Text()));
      if (text.empty()) continue;
      icalcomponent* event = builder.Add(icalcomponent_new_vevent(),
                                         "hdaily-" + std::to_string(n) + "-" + Digits8(*day) + "-" +
                                             std::to_string(row) + "@velmaro");
      icalcomponent_add_property(
          event, icalproperty_new_dtstart(HourOf(*day, data.plannerStartHour + row)));
      // Each planner event lasts exactly one hour.
      icalcomponent_add_property(event,
                                 icalproperty_new_duration(icaldurationtype_from_int(60 * 60)));
      CalendarBuilder::AddText(event, icalproperty_new_summary, text);
    }
  }
}

void AddReminders(CalendarBuilder& builder, const CalendarData& data,
                  std::vector<std::string>& notes) {
  for (size_t n = 0; n < data.reminders.size() && n < kListEntries; ++n) {
    const store::PageRecord& page = data.reminders[n];
    const std::string title = page.title.Text();
    const std::string body = PageText(page, kBookLineLength);
    // A reminder is kept when either its title or its body has text.
    if (Trim(title).empty() && body.empty()) continue;  // never used, or deleted
    const store::MonthDay when = store::ReminderDate(title);
    // Fixing the year at 1980 lets 2/29 pass the check, while an entry such as 2/30 fails it and
    // gets a note.
    const platform::Date first{kReminderFirstYear, when.month, when.day};
    const std::string shown = Trim(platform::DecodeCp437(title));
    if (!platform::IsValidDate(first)) {
      notes.push_back("HREMIND.DAT entry " + std::to_string(n + 1) + ": \"" + shown +
                      "\" names no day of the year; not exported");
      continue;
    }
    // "5/23 - DENTIST": what the reminder is about follows the date.
    const size_t dash = shown.find(" - ");
    // "5/23 - DENTIST" gives "DENTIST", and a title with no " - " is used whole.
    const std::string summary = dash == std::string::npos ? shown : Trim(shown.substr(dash + 3));
    icalcomponent* event =
        builder.Add(icalcomponent_new_vevent(), "hremind-" + std::to_string(n) + "@velmaro");
    icalcomponent_add_property(event, icalproperty_new_dtstart(DayOf(first)));
    // A yearly RRULE repeats the all-day event every year from 1980 on.
    icalcomponent_add_property(
        event, icalproperty_new_rrule(icalrecurrencetype_from_string("FREQ=YEARLY")));
    CalendarBuilder::AddText(event, icalproperty_new_summary, summary);
    CalendarBuilder::AddText(event, icalproperty_new_description, body);
  }
}

void AddTodos(CalendarBuilder& builder, const CalendarData& data) {
  for (size_t n = 0; n < data.todos.size() && n < kListEntries; ++n) {
    const store::PageRecord& page = data.todos[n];
    const std::string subject = Trim(platform::DecodeCp437(page.title.Text()));
    const std::vector<std::string> lines = PageLines(page, kBookLineLength);
    if (subject.empty() && lines.empty()) continue;
    icalcomponent* todo =
        builder.Add(icalcomponent_new_vtodo(), "htodo-" + std::to_string(n) + "@velmaro");
    CalendarBuilder::AddText(todo, icalproperty_new_summary,
                             subject.empty() ? FirstLine(lines) : subject);
    CalendarBuilder::AddText(todo, icalproperty_new_description, PageText(page, kBookLineLength));
  }
}

}  // namespace

// Components appear in the file in this order: appointments, planner hours, reminders, to-dos.
// Only the to-do pass adds no notes.
std::string CalendarText(const CalendarData& data, std::vector<std::string>& notes) {
  CalendarBuilder builder;
  AddAppointments(builder, data, notes);
  AddPlannerRows(builder, data, notes);
  AddReminders(builder, data, notes);
  AddTodos(builder, data);
  return builder.Text();
}

}  // namespace exchange
