#include "exchange/event_mapping.h"

#include "exchange/event_text.h"
#include "exchange/import_text.h"
#include "exchange/page_layout.h"
#include "exchange/record_items.h"
#include "exchange/text_lines.h"

namespace exchange {

namespace {

class ComponentMapper {
 public:
  ComponentMapper(icalcomponent* component, const MapRules& rules, const std::string& where,
                  std::vector<std::string>& notes)
      : component_(component), rules_(rules), notes_(notes) {
    const char* summary = icalcomponent_get_summary(component);
    where_ = where + (summary && *summary ? " (\"" + Trim(summary) + "\")" : "");
  }

  std::optional<ItemText> Map() {
    // To-dos are checked first, so they are kept whatever their status, start or repetition.
    if (icalcomponent_isa(component_) == ICAL_VTODO_COMPONENT) return Todo();
    if (icalcomponent_get_status(component_) == ICAL_STATUS_CANCELLED) return Skip("is cancelled");
    const icaltimetype given = icalcomponent_get_dtstart(component_);
    if (icaltime_is_null_time(given)) return Skip("has no start");
    if (!IsRealStart(given)) return Skip("starts on no day or time of the calendar");
    NoteUnknownZone(given);
    if (icalproperty* rule = icalcomponent_get_first_property(component_, ICAL_RRULE_PROPERTY)) {
      // Only a yearly rule on a whole-day start, without listed days, becomes a reminder;
      // reminders return before the year range check below.
      if (given.is_date && icalproperty_get_rrule(rule).freq == ICAL_YEARLY_RECURRENCE &&
          !icalcomponent_get_first_property(component_, ICAL_RDATE_PROPERTY)) {
        return Reminder(given);
      }
      return Skip("repeats other than yearly on a whole day");
    }
    if (icalcomponent_get_first_property(component_, ICAL_RDATE_PROPERTY)) {
      return Skip("repeats on listed days");
    }
    // A zoned time is moved to local time before the day and hour are read, so the year range
    // applies to the local day.
    const icaltimetype start = LocalStart(given);
    const platform::Date day{start.year, start.month, start.day};
    if (day.year < platform::kFirstYear || day.year > platform::kLastYear) {
      return Skip("falls outside the calendar's years " + std::to_string(platform::kFirstYear) +
                  " to " + std::to_string(platform::kLastYear));
    }
    const int lastHour = rules_.plannerStartHour + kPlannerRows - 1;
    // With plannerStartHour 6, a 9:00 start becomes hour 9 when lastHour is at least 9; a 9:30
    // start goes to the page as "9:30 AM".
    if (!start.is_date && rules_.plannerHours && start.minute == 0 &&
        start.hour >= rules_.plannerStartHour && start.hour <= lastHour) {
      return Hour(day, start.hour);
    }
    return Page(day, start.is_date ? "" : TimeText(start.hour, start.minute));
  }

 private:
  // A zone named by neither the file nor the system (Windows names, say) leaves the time as it
  // stands, which may be hours off.
  void NoteUnknownZone(const icaltimetype& given) {
    icalproperty* start = icalcomponent_get_first_property(component_, ICAL_DTSTART_PROPERTY);
    icalparameter* zone =
        start ? icalproperty_get_first_parameter(start, ICAL_TZID_PARAMETER) : nullptr;
    // Notes only when DTSTART names a zone that libical left unresolved on a timed start; such a
    // start then passes LocalStart unchanged.
    if (zone == nullptr || given.zone != nullptr || given.is_date) return;
    const char* name = icalparameter_get_tzid(zone);
    notes_.push_back(where_ + ": the time zone \"" + std::string(name ? name : "") +
                     "\" is neither in the file nor known here; the time is taken as local time");
  }

  std::optional<ItemText> Skip(const std::string& why) {
    notes_.push_back(where_ + " " + why + "; not kept");
    return std::nullopt;
  }

  std::string Text(const std::string& utf8) { return ToCp437(utf8, where_, notes_); }

  // Counts bytes of the text it is given; blanks left at the end by the cut are trimmed, so the
  // result may be shorter than length.
  std::string Cut(std::string text, size_t length, const std::string& what) {
    if (text.size() > length) {
      text.resize(length);
      notes_.push_back(where_ + ": " + what + " cut to " + std::to_string(length) + " characters");
    }
    return TrimRight(text);
  }

  std::vector<std::string> Rows(const std::vector<std::string>& lines, size_t width, size_t maxRows,
                                const std::string& what) {
    std::vector<std::string> rows;
    rows.reserve(lines.size());
    for (const std::string& line : lines) rows.push_back(TrimRight(Text(line)));
    rows = WrapLines(rows, width);
    while (!rows.empty() && rows.back().empty()) rows.pop_back();
    if (rows.size() > maxRows) {
      rows.resize(maxRows);
      notes_.push_back(where_ + ": text cut to " + what + "'s " + std::to_string(maxRows) +
                       " rows");
    }
    return rows;
  }

  std::string Summary() {
    const char* summary = icalcomponent_get_summary(component_);
    return Trim(summary ? summary : "");
  }

  std::vector<std::string> Description() {
    const char* description = icalcomponent_get_description(component_);
    return description ? SplitLines(description) : std::vector<std::string>();
  }

  ItemText Todo() {
    ItemText item;
    item.kind = ItemKind::kTodo;
    item.title = Cut(Text(Summary()), kTodoSubjectLength, "the subject");
    // A to-do's page comes from the description alone; no day, time or location is set.
    item.lines = Rows(Description(), kBookLineLength, kBookLines, "the to-do page");
    return item;
  }

  ItemText Reminder(const icaltimetype& start) {
    ItemText item;
    item.kind = ItemKind::kReminder;
    // The start year is replaced by 1980; as 1980 is a leap year, a February 29 start still gives
    // a valid day.
    item.day = {1980, start.month, start.day};
    item.title = ReminderTitle(item.day,
                               Cut(Text(Summary()), kReminderDescriptionLength, "the description"));
    item.lines = Rows(Description(), kBookLineLength, kBookLines, "the reminder page");
    return item;
  }

  ItemText Hour(const platform::Date& day, int hour) {
    ItemText item;
    item.kind = ItemKind::kHour;
    item.day = day;
    item.hour = hour;
    // Only the first line is kept, trimmed; the title stays empty when there are no lines.
    const std::vector<std::string> lines = EventLines(component_, "");
    if (!lines.empty()) item.title = Cut(Text(Trim(lines.front())), kPlannerRowLength, "the hour");
    if (lines.size() > 1) notes_.push_back(where_ + ": a planner hour keeps only the first line");
    return item;
  }

  ItemText Page(const platform::Date& day, const std::string& time) {
    ItemText item;
    item.kind = ItemKind::kPage;
    item.day = day;
    item.lines = Rows(EventLines(component_, time), kAppointmentLineLength, kAppointmentLines,
                      "the appointment page");
    return item;
  }

  // The rules and notes are held by reference and must outlive the mapper, as they do in
  // MapCalendarComponent.
  icalcomponent* component_;
  const MapRules& rules_;
  std::vector<std::string>& notes_;
  std::string where_;
};

}  // namespace

std::optional<ItemText> MapCalendarComponent(icalcomponent* component, const MapRules& rules,
                                             const std::string& where,
                                             std::vector<std::string>& notes) {
  return ComponentMapper(component, rules, where, notes).Map();
}

}  // namespace exchange
