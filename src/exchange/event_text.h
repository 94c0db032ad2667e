#pragma once
// What an event says, in the words and on the clock an appointment page shows.
#include <libical/ical.h>

#include <string>
#include <vector>

namespace exchange {

// "2:30 PM", as the page shows a time.
std::string TimeText(int hour, int minute);
// Where the event starts on the user's clock: times with a zone are moved into the local zone,
// times without one are taken as they stand.
icaltimetype LocalStart(icaltimetype start);
// " (Room 4)": how the event's place follows its summary on its line; empty without a place.
std::string LocationSuffix(const std::string& location);
// The summary and description as lines of a page (UTF-8), the time before the first and the
// place after it.
std::vector<std::string> EventLines(icalcomponent* event, const std::string& time);
// Whether the start names a real day and time; libical takes 20240231 and 25:00 as they stand.
bool IsRealStart(const icaltimetype& start);

}  // namespace exchange
