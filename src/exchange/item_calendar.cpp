#include "exchange/item_calendar.h"

#include <algorithm>
#include <tuple>
#include <utility>

#include "exchange/content_lines.h"
#include "exchange/event_text.h"
#include "exchange/ical_handle.h"
#include "exchange/record_items.h"
#include "exchange/text_lines.h"
#include "platform/text/text_encoding.h"

namespace exchange {

namespace {

// Reminders recur every year; they start in the program's first year, a leap year, so a
// reminder on 2/29 has a first day too.
constexpr int kReminderFirstYear = 1980;
constexpr int kSecondsPerHour = 60 * 60;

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
  return icaltime_normalize(time);
}

std::string Utf8(const std::string& cp437) { return platform::DecodeCp437(cp437); }

std::string Joined(const std::vector<std::string>& rows) {
  std::string text;
  for (const std::string& row : rows) text += Utf8(row) + "\n";
  if (!text.empty()) text.pop_back();
  return text;
}

void SetText(icalcomponent* component, icalproperty_kind kind, icalproperty* (*make)(const char*),
             const std::string& text) {
  while (icalproperty* old = icalcomponent_get_first_property(component, kind)) {
    icalcomponent_remove_property(component, old);
    icalproperty_free(old);
  }
  if (!text.empty()) icalcomponent_add_property(component, make(text.c_str()));
}

void SetStamp(icalcomponent* component, const ItemIdentity& identity) {
  while (icalproperty* old = icalcomponent_get_first_property(component, ICAL_DTSTAMP_PROPERTY)) {
    icalcomponent_remove_property(component, old);
    icalproperty_free(old);
  }
  icalcomponent_add_property(component, icalproperty_new_dtstamp(icaltime_from_timet_with_zone(
                                            identity.stamp, 0, icaltimezone_get_utc_timezone())));
}

// The first row with text, trimmed, as the summary, and the rows after it as the description,
// which so does not say the summary again. Rows that begin with blank rows or blanks keep them
// in a description of all of them, so that they come back as they were.
std::pair<std::string, std::string> SummaryAndRest(const std::vector<std::string>& rows) {
  const auto first = std::find_if(rows.begin(), rows.end(),
                                  [](const std::string& row) { return !Trim(row).empty(); });
  if (first == rows.end()) return {};
  const bool plain = first == rows.begin() && first->front() != ' ';
  return {Trim(Utf8(*first)),
          Joined(std::vector<std::string>(plain ? first + 1 : rows.begin(), rows.end()))};
}

// What a page's first row holds besides the event's summary: the time it starts, which the
// event keeps in its start, and the place, which it keeps in LOCATION.
struct RowExtras {
  std::string time;
  std::string location;
};

// Summary and description from the item's texts.
void SetTexts(icalcomponent* component, const ItemText& item, const RowExtras& extras) {
  std::string summary;
  std::string description;
  switch (item.kind) {
    case ItemKind::kPage: {
      std::vector<std::string> rows = item.lines;
      const std::string prefix = extras.time.empty() ? "" : extras.time + " ";
      if (!prefix.empty() && !rows.empty() && rows.front().starts_with(prefix)) {
        rows.front().erase(0, prefix.size());
      }
      std::tie(summary, description) = SummaryAndRest(rows);
      break;
    }
    case ItemKind::kHour:
      summary = Trim(Utf8(item.title));
      break;
    case ItemKind::kReminder:
      summary = Utf8(ReminderDescription(item.title));
      description = Joined(item.lines);
      break;
    case ItemKind::kTodo:
      summary = Trim(Utf8(item.title));
      if (summary.empty()) {
        std::tie(summary, description) = SummaryAndRest(item.lines);
      } else {
        description = Joined(item.lines);
      }
      break;
    case ItemKind::kCard:
      break;
  }
  const std::string suffix = LocationSuffix(extras.location);
  if (!suffix.empty() && summary.ends_with(suffix)) summary.resize(summary.size() - suffix.size());
  SetText(component, ICAL_SUMMARY_PROPERTY, icalproperty_new_summary, summary);
  SetText(component, ICAL_DESCRIPTION_PROPERTY, icalproperty_new_description, description);
}

icalcomponent* NewComponent(const StampedItem& stamped) {
  const ItemText& item = stamped.item;
  icalcomponent* component =
      item.kind == ItemKind::kTodo ? icalcomponent_new_vtodo() : icalcomponent_new_vevent();
  icalcomponent_add_property(component, icalproperty_new_uid(stamped.identity.uid.c_str()));
  SetStamp(component, stamped.identity);
  switch (item.kind) {
    case ItemKind::kPage:
      icalcomponent_add_property(component, icalproperty_new_dtstart(DayOf(item.day)));
      break;
    case ItemKind::kHour:
      icalcomponent_add_property(component, icalproperty_new_dtstart(HourOf(item.day, item.hour)));
      icalcomponent_add_property(
          component, icalproperty_new_duration(icaldurationtype_from_int(kSecondsPerHour)));
      break;
    case ItemKind::kReminder:
      icalcomponent_add_property(
          component,
          icalproperty_new_dtstart(DayOf({kReminderFirstYear, item.day.month, item.day.day})));
      icalcomponent_add_property(
          component, icalproperty_new_rrule(icalrecurrencetype_from_string("FREQ=YEARLY")));
      break;
    default:
      break;
  }
  SetTexts(component, item, {});
  return component;
}

icalcomponent* NewCalendar() {
  icalcomponent* calendar = icalcomponent_new_vcalendar();
  icalcomponent_add_property(calendar, icalproperty_new_prodid("-//Velmaro//Velmaro//EN"));
  icalcomponent_add_property(calendar, icalproperty_new_version("2.0"));
  icalcomponent_add_property(calendar, icalproperty_new_calscale("GREGORIAN"));
  return calendar;
}

// The component of previous that holds the item, when it is of the item's kind.
icalcomponent* PreviousComponent(icalcomponent* calendar, const StampedItem& stamped) {
  const icalcomponent_kind wanted =
      stamped.item.kind == ItemKind::kTodo ? ICAL_VTODO_COMPONENT : ICAL_VEVENT_COMPONENT;
  for (icalcomponent* c = icalcomponent_get_first_component(calendar, wanted); c != nullptr;
       c = icalcomponent_get_next_component(calendar, wanted)) {
    // A recurrence's changed instance shares the UID; the master has no RECURRENCE-ID.
    if (icalcomponent_get_first_property(c, ICAL_RECURRENCEID_PROPERTY)) continue;
    return c;
  }
  return nullptr;
}

void UpdateComponent(icalcomponent* component, const StampedItem& stamped) {
  const ItemText& item = stamped.item;
  const icaltimetype given = icalcomponent_get_dtstart(component);
  RowExtras extras;
  if (item.kind == ItemKind::kPage && !icaltime_is_null_time(given) && !given.is_date) {
    const icaltimetype start = LocalStart(given);
    extras.time = TimeText(start.hour, start.minute);
  }
  if (const char* location = icalcomponent_get_location(component)) extras.location = location;
  if (item.kind == ItemKind::kReminder && !icaltime_is_null_time(given)) {
    icaltimetype start = given;
    start.month = item.day.month;
    start.day = item.day.day;
    icalcomponent_set_dtstart(component, start);
  }
  SetStamp(component, stamped.identity);
  SetTexts(component, item, extras);
}

// Whether previous can be kept: lines of the right form that libical reads without an error.
bool IsWholeCalendar(std::string_view previous, icalcomponent* calendar) {
  std::vector<Component> components;
  InputError error;
  return calendar && icalcomponent_isa(calendar) == ICAL_VCALENDAR_COMPONENT &&
         icalcomponent_count_errors(calendar) == 0 &&
         ReadComponents(previous, previous.size(), components, error);
}

}  // namespace

std::string CalendarText(const std::vector<StampedItem>& items) {
  ComponentHandle calendar(NewCalendar());
  for (const StampedItem& item : items) {
    icalcomponent_add_component(calendar.get(), NewComponent(item));
  }
  return ComponentText(calendar.get());
}

std::string CalendarItemFile(const StampedItem& stamped, std::string_view previous) {
  if (!previous.empty()) {
    const std::string text(previous);
    ComponentHandle calendar(icalparser_parse_string(text.c_str()));
    if (IsWholeCalendar(previous, calendar.get())) {
      if (icalcomponent* component = PreviousComponent(calendar.get(), stamped)) {
        UpdateComponent(component, stamped);
        return ComponentText(calendar.get());
      }
    }
  }
  return CalendarText({stamped});
}

}  // namespace exchange
