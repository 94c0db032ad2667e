#include "exchange/ics_import.h"

#include <algorithm>
#include <cstring>
#include <ctime>
#include <map>
#include <tuple>
#include <unordered_set>

#include "exchange/event_mapping.h"
#include "exchange/event_text.h"
#include "exchange/ical_handle.h"
#include "exchange/import_text.h"
#include "exchange/page_layout.h"
#include "exchange/text_lines.h"
#include "store/date_key.h"

namespace exchange {

namespace {

// libical's line reader takes time that grows with the square of a line's length; a line this
// long still takes it a few milliseconds, and no event's text comes near it.
constexpr size_t kMaxLineBytes = size_t{64} << 10;

struct EventText {
  bool timed = false;
  int minuteOfDay = 0;
  int line = 0;
  std::vector<std::string> lines;  // UTF-8
};

using DayOrder = std::tuple<int, int, int>;

std::string DayName(const platform::Date& day) {
  return std::to_string(day.year) + "-" + (day.month < 10 ? "0" : "") + std::to_string(day.month) +
         "-" + (day.day < 10 ? "0" : "") + std::to_string(day.day);
}

// Each line checked by libical on its own, so that a value it cannot read is named by its line.
bool CheckLines(const Component& component, InputError& error) {
  for (const ContentLine& line : component.properties) {
    const std::string alone =
        "BEGIN:" + component.name + "\r\n" + line.text + "\r\nEND:" + component.name + "\r\n";
    ComponentHandle parsed(icalparser_parse_string(alone.c_str()));
    if (!parsed) {
      error = {line.line, "not a line of a calendar"};
      return false;
    }
    if (icalproperty* bad =
            icalcomponent_get_first_property(parsed.get(), ICAL_XLICERROR_PROPERTY)) {
      // libical goes on to say what it would drop; a file with such a line is not taken at all.
      const std::string message = icalproperty_get_xlicerror(bad);
      error = {line.line, message.substr(0, message.find(". Removing"))};
      return false;
    }
  }
  return std::all_of(component.children.begin(), component.children.end(),
                     [&error](const Component& child) { return CheckLines(child, error); });
}

int LineOf(const Component& component, std::string_view name) {
  for (const ContentLine& property : component.properties) {
    if (property.name == name) return property.line;
  }
  return component.line;
}

// The event on its day, or a note why it is left out. False when its start is no time at all.
bool ReadEvent(icalcomponent* event, const Component& source,
               std::map<DayOrder, std::vector<EventText>>& days, std::vector<std::string>& notes,
               InputError& error) {
  const int line = source.line;
  const char* summary = icalcomponent_get_summary(event);
  const std::string named = summary ? " \"" + Trim(summary) + "\"" : "";
  auto skip = [&](const std::string& why) {
    notes.push_back("line " + std::to_string(line) + ": event" + named + " " + why + "; skipped");
    return true;
  };
  const icaltimetype given = icalcomponent_get_dtstart(event);
  if (!icaltime_is_null_time(given) && !IsRealStart(given)) {
    error = {LineOf(source, "DTSTART"), "the start is no day or time of the calendar"};
    return false;
  }
  if (icalcomponent_get_first_property(event, ICAL_RRULE_PROPERTY) ||
      icalcomponent_get_first_property(event, ICAL_RDATE_PROPERTY)) {
    return skip("repeats (a page holds one day)");
  }
  if (icalcomponent_get_status(event) == ICAL_STATUS_CANCELLED) return skip("is cancelled");
  if (icaltime_is_null_time(given)) return skip("has no start");
  const icaltimetype start = LocalStart(given);
  const platform::Date day{start.year, start.month, start.day};
  if (day.year < platform::kFirstYear || day.year > platform::kLastYear) {
    return skip("falls on " + DayName(day) + ", outside the calendar's years " +
                std::to_string(platform::kFirstYear) + " to " +
                std::to_string(platform::kLastYear));
  }
  EventText text;
  text.timed = !start.is_date;
  text.minuteOfDay = text.timed ? start.hour * 60 + start.minute : 0;
  text.line = line;
  text.lines = EventLines(event, text.timed ? TimeText(start.hour, start.minute) : "");
  days[{day.year, day.month, day.day}].push_back(std::move(text));
  return true;
}

bool ReadCalendar(std::string_view text, const Component& calendar,
                  const std::set<std::string>& known,
                  std::map<DayOrder, std::vector<EventText>>& days, std::vector<std::string>& notes,
                  InputError& error) {
  const std::string own(text.substr(calendar.begin, calendar.end - calendar.begin));
  ComponentHandle parsed(icalparser_parse_string(own.c_str()));
  if (!parsed || icalcomponent_count_errors(parsed.get()) > 0) {
    // Only a line read on its own tells which line libical could not read.
    if (CheckLines(calendar, error)) error = {calendar.line, "the calendar cannot be read"};
    return false;
  }
  // libical keeps the events in the order of the text, so the n-th is the n-th read here.
  std::vector<const Component*> sources;
  for (const Component& child : calendar.children) {
    if (child.name == "VEVENT") sources.push_back(&child);
  }
  size_t index = 0;
  for (icalcomponent* event =
           icalcomponent_get_first_component(parsed.get(), ICAL_VEVENT_COMPONENT);
       event != nullptr && index < sources.size();
       event = icalcomponent_get_next_component(parsed.get(), ICAL_VEVENT_COMPONENT), ++index) {
    const char* uid = icalcomponent_get_uid(event);
    if (uid && known.contains(uid)) continue;
    if (!ReadEvent(event, *sources[index], days, notes, error)) return false;
  }
  return true;
}

DayPage PageOf(const DayOrder& order, std::vector<EventText> events,
               std::vector<std::string>& notes) {
  std::stable_sort(events.begin(), events.end(), [](const EventText& a, const EventText& b) {
    return std::tie(a.timed, a.minuteOfDay) < std::tie(b.timed, b.minuteOfDay);
  });
  DayPage page;
  page.day = {std::get<0>(order), std::get<1>(order), std::get<2>(order)};
  page.line = events.front().line;
  std::vector<std::string> lines;
  for (const EventText& event : events) {
    for (const std::string& line : event.lines) {
      lines.push_back(TrimRight(ToCp437(line, event.line, notes)));
    }
  }
  page.rows = WrapLines(lines, kAppointmentLineLength);
  if (page.rows.size() > kAppointmentLines) {
    page.rows.resize(kAppointmentLines);
    notes.push_back("line " + std::to_string(page.line) + ": " + store::DateKey(page.day) +
                    ": text cut to the page's " + std::to_string(kAppointmentLines) + " rows");
  }
  return page;
}

}  // namespace

bool ReadCalendarDays(std::string_view text, const std::set<std::string>& known,
                      std::vector<DayPage>& days, std::vector<std::string>& notes,
                      InputError& error) {
  days.clear();
  std::vector<Component> components;
  if (!ReadComponents(text, kMaxLineBytes, components, error)) return false;
  std::map<DayOrder, std::vector<EventText>> events;
  for (const Component& component : components) {
    if (component.name != "VCALENDAR") {
      error = {component.line, "BEGIN:" + component.name + " where a calendar should begin"};
      return false;
    }
    if (!ReadCalendar(text, component, known, events, notes, error)) return false;
  }
  for (auto& [order, dayEvents] : events)
    days.push_back(PageOf(order, std::move(dayEvents), notes));
  return true;
}

std::vector<std::pair<std::string, ItemText>> KnownCalendarItems(std::string_view text,
                                                                 const std::set<std::string>& known,
                                                                 int plannerStartHour,
                                                                 std::vector<std::string>& notes) {
  std::vector<std::pair<std::string, ItemText>> items;
  const std::string own(text);
  ComponentHandle parsed(icalparser_parse_string(own.c_str()));
  if (!parsed) return items;
  std::vector<icalcomponent*> calendars = {parsed.get()};
  if (icalcomponent_isa(parsed.get()) == ICAL_XROOT_COMPONENT) {
    calendars.clear();
    for (icalcomponent* c =
             icalcomponent_get_first_component(parsed.get(), ICAL_VCALENDAR_COMPONENT);
         c; c = icalcomponent_get_next_component(parsed.get(), ICAL_VCALENDAR_COMPONENT)) {
      calendars.push_back(c);
    }
  }
  for (icalcomponent* calendar : calendars) {
    for (icalcomponent_kind kind : {ICAL_VEVENT_COMPONENT, ICAL_VTODO_COMPONENT}) {
      for (icalcomponent* c = icalcomponent_get_first_component(calendar, kind); c;
           c = icalcomponent_get_next_component(calendar, kind)) {
        const char* uid = icalcomponent_get_uid(c);
        if (!uid || !known.contains(uid) ||
            icalcomponent_get_first_property(c, ICAL_RECURRENCEID_PROPERTY)) {
          continue;
        }
        const auto item =
            MapCalendarComponent(c, {plannerStartHour, true}, std::string("UID ") + uid, notes);
        if (item) items.emplace_back(uid, *item);
      }
    }
  }
  return items;
}

PageCount AddDayPages(std::vector<store::PageRecord>& records, const std::vector<DayPage>& days,
                      std::vector<std::string>& notes) {
  PageCount count;
  std::unordered_set<std::string> titles;
  std::vector<size_t> free;  // the calendar fills the highest first: the last of these
  for (size_t n = 0; n < records.size(); ++n) {
    std::string title = records[n].title.Text();
    if (title.empty()) {
      free.push_back(n);
    } else {
      titles.insert(std::move(title));
    }
  }
  for (const DayPage& day : days) {
    // Two days a century apart share a key; the second finds the first's page.
    const std::string key = store::DateKey(day.day);
    if (!titles.insert(key).second) {
      notes.push_back("line " + std::to_string(day.line) + ": " + key +
                      " has a page already; its events are not added");
      ++count.skipped;
      continue;
    }
    store::PageRecord page;
    std::memset(&page, 0, sizeof page);
    page.title.Assign(key);
    FillBody(page, day.rows, kAppointmentLineLength, kAppointmentLines);
    if (free.empty()) {
      records.push_back(page);
    } else {
      records[free.back()] = page;
      free.pop_back();
    }
    ++count.added;
  }
  return count;
}

}  // namespace exchange
