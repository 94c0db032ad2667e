#pragma once
// One event or to-do of a calendar as the item the program keeps of it. Sync and import both
// map through here, so an item comes in the same way whichever brings it.
#include <libical/ical.h>

#include <optional>
#include <string>
#include <vector>

#include "exchange/item_text.h"

namespace exchange {

struct MapRules {
  int plannerStartHour = 6;
  // Timed events on the hour, within the planner's rows, become planner hours; otherwise they go
  // onto the day's appointment page with their time.
  bool plannerHours = true;
};

// where with the component's summary: 'line 5: event ("Dentist")', as notes name it.
std::string ComponentName(icalcomponent* component, const std::string& where);

// A VTODO becomes a to-do item, a yearly all-day VEVENT a reminder, another all-day VEVENT the
// lines of its day's appointment page, a timed one a planner hour or lines of the page. Texts
// are cut to what the screens hold, with a note naming where for each cut. nullopt, with a note,
// for what the program cannot keep (other repetitions, cancelled or undated events, years the
// calendar does not show).
std::optional<ItemText> MapCalendarComponent(icalcomponent* component, const MapRules& rules,
                                             const std::string& where,
                                             std::vector<std::string>& notes);

}  // namespace exchange
