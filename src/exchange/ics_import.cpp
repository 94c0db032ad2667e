#include "exchange/ics_import.h"

#include <algorithm>
#include <tuple>

#include "exchange/event_mapping.h"
#include "exchange/event_text.h"
#include "exchange/ical_handle.h"

namespace exchange {

namespace {

// libical's line reader takes time that grows with the square of a line's length; a line this
// long still takes it a few milliseconds, and no event's text comes near it.
constexpr size_t kMaxLineBytes = size_t{64} << 10;

// A long event is put on this many of its days at most, and a file's long events on this many
// days after their first together: a century of days, far beyond a calendar a person keeps.
constexpr int kMaxEventDays = 366;
constexpr int kMaxFollowingDays = 36525;

struct Placed {
  ImportedItem item;
  bool timed = false;
  int minuteOfDay = 0;
};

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

// The line of the property name in the child that begins on line.
int LineOf(const std::vector<Component>& children, int line, std::string_view name) {
  for (const Component& child : children) {
    if (child.line != line) continue;
    for (const ContentLine& property : child.properties) {
      if (property.name == name) return property.line;
    }
  }
  return line;
}

std::string DayName(const platform::Date& day) {
  return std::to_string(day.year) + "-" + (day.month < 10 ? "0" : "") + std::to_string(day.month) +
         "-" + (day.day < 10 ? "0" : "") + std::to_string(day.day);
}

platform::Date DateOf(const icaltimetype& time) { return {time.year, time.month, time.day}; }

icaltimetype DayValue(const icaltimetype& time) {
  icaltimetype day = icaltime_null_date();
  day.year = time.year;
  day.month = time.month;
  day.day = time.day;
  return day;
}

// The last day the event covers, on the user's clock: its end is the first moment after it.
std::optional<icaltimetype> LastDay(icalcomponent* event, const icaltimetype& start) {
  icaltimetype end = icalcomponent_get_dtend(event);
  if (icaltime_is_null_time(end) || !IsRealStart(end)) return std::nullopt;
  end = LocalStart(end);
  icaltimetype last = DayValue(end);
  if (end.is_date || (end.hour == 0 && end.minute == 0)) icaltime_adjust(&last, -1, 0, 0, 0);
  if (icaltime_compare(last, DayValue(start)) <= 0) return std::nullopt;
  return last;
}

class CalendarReader {
 public:
  CalendarReader(const std::set<std::string>& known, int plannerStartHour,
                 std::vector<std::string>& notes)
      : known_(known), plannerStartHour_(plannerStartHour), notes_(notes) {}

  void Read(icalcomponent* component, int line) {
    const char* uid = icalcomponent_get_uid(component);
    if (uid && known_.contains(uid)) return;
    const bool todo = icalcomponent_isa(component) == ICAL_VTODO_COMPONENT;
    const std::string where = "line " + std::to_string(line) + ": " + (todo ? "to-do" : "event");
    const icaltimetype start =
        todo ? icaltime_null_time() : LocalStart(icalcomponent_get_dtstart(component));
    const std::optional<icaltimetype> last =
        todo || icaltime_is_null_time(start) ? std::nullopt : LastDay(component, start);
    // An event of several days goes onto their pages, its start time on the first.
    const std::optional<ItemText> text =
        MapCalendarComponent(component, {plannerStartHour_, !last}, where, notes_);
    if (!text) return;
    Placed placed{{line, *text, std::nullopt}, !start.is_date, start.hour * 60 + start.minute};
    if (text->kind == ItemKind::kHour) {
      std::vector<std::string> told;  // already told when mapped as the hour
      placed.item.onPage = MapCalendarComponent(component, {plannerStartHour_, false}, where, told);
    }
    placed_.push_back(placed);
    if (last && text->kind == ItemKind::kPage) {
      FollowingDays(placed, start, *last, ComponentName(component, where));
    }
  }

  std::vector<ImportedItem> Items() {
    std::stable_sort(placed_.begin(), placed_.end(), [](const Placed& a, const Placed& b) {
      return std::tie(a.item.text.day.year, a.item.text.day.month, a.item.text.day.day, a.timed,
                      a.minuteOfDay) < std::tie(b.item.text.day.year, b.item.text.day.month,
                                                b.item.text.day.day, b.timed, b.minuteOfDay);
    });
    std::vector<ImportedItem> items;
    items.reserve(placed_.size());
    for (Placed& placed : placed_) items.push_back(std::move(placed.item));
    return items;
  }

 private:
  // The event's lines on each day after its first, without the time it starts.
  void FollowingDays(const Placed& first, const icaltimetype& start, const icaltimetype& last,
                     const std::string& where) {
    Placed next = first;
    next.timed = false;
    next.minuteOfDay = 0;
    const std::string time = first.timed ? TimeText(start.hour, start.minute) + " " : "";
    if (!time.empty() && !next.item.text.lines.empty() &&
        next.item.text.lines.front().starts_with(time)) {
      next.item.text.lines.front().erase(0, time.size());
    }
    icaltimetype day = DayValue(start);
    platform::Date previous = DateOf(start);
    for (int count = 1;; ++count) {
      icaltime_adjust(&day, 1, 0, 0, 0);
      if (icaltime_compare(day, last) > 0) return;
      if (count == kMaxEventDays || day.year > platform::kLastYear ||
          followingDays_ == kMaxFollowingDays) {
        notes_.push_back(where + " is put on its days up to " + DayName(previous) + " only");
        return;
      }
      previous = DateOf(day);
      next.item.text.day = previous;
      placed_.push_back(next);
      ++followingDays_;
    }
  }

  const std::set<std::string>& known_;
  int plannerStartHour_;
  std::vector<std::string>& notes_;
  std::vector<Placed> placed_;
  int followingDays_ = 0;
};

bool ReadCalendar(std::string_view text, const Component& calendar, CalendarReader& reader,
                  InputError& error) {
  const std::string own(text.substr(calendar.begin, calendar.end - calendar.begin));
  ComponentHandle parsed(icalparser_parse_string(own.c_str()));
  if (!parsed || icalcomponent_count_errors(parsed.get()) > 0) {
    // Only a line read on its own tells which line libical could not read.
    if (CheckLines(calendar, error)) error = {calendar.line, "the calendar cannot be read"};
    return false;
  }
  // libical keeps the components of a kind in the order of the text, so the n-th it gives is
  // the n-th read here.
  for (const auto& [kind, name] :
       {std::pair{ICAL_VEVENT_COMPONENT, "VEVENT"}, std::pair{ICAL_VTODO_COMPONENT, "VTODO"}}) {
    std::vector<int> lines;
    for (const Component& child : calendar.children) {
      if (child.name == name) lines.push_back(child.line);
    }
    size_t index = 0;
    for (icalcomponent* c = icalcomponent_get_first_component(parsed.get(), kind);
         c != nullptr && index < lines.size();
         c = icalcomponent_get_next_component(parsed.get(), kind), ++index) {
      const icaltimetype given = icalcomponent_get_dtstart(c);
      if (!icaltime_is_null_time(given) && !IsRealStart(given)) {
        error = {LineOf(calendar.children, lines[index], "DTSTART"),
                 "the start is no day or time of the calendar"};
        return false;
      }
      reader.Read(c, lines[index]);
    }
  }
  return true;
}

}  // namespace

bool ReadCalendarItems(std::string_view text, const std::set<std::string>& known,
                       int plannerStartHour, std::vector<ImportedItem>& items,
                       std::vector<std::string>& notes, InputError& error) {
  items.clear();
  std::vector<Component> components;
  if (!ReadComponents(text, kMaxLineBytes, components, error)) return false;
  CalendarReader reader(known, plannerStartHour, notes);
  for (const Component& component : components) {
    if (component.name != "VCALENDAR") {
      error = {component.line, "BEGIN:" + component.name + " where a calendar should begin"};
      return false;
    }
    if (!ReadCalendar(text, component, reader, error)) return false;
  }
  items = reader.Items();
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

}  // namespace exchange
