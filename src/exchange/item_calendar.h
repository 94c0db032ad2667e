#pragma once
// Items as iCalendar components, for the export and for the files of a calendar vdir.
#include <ctime>
#include <string>
#include <string_view>
#include <vector>

#include "exchange/ical_handle.h"
#include "exchange/item_text.h"

namespace exchange {

// The name an item goes by outside and when its content last changed (DTSTAMP, REV).
struct ItemIdentity {
  std::string uid;
  std::time_t stamp = 0;
};

struct StampedItem {
  ItemText item;
  ItemIdentity identity;
};

// A page becomes an all-day event, an hour a one-hour event, a reminder a yearly all-day event,
// a to-do item a VTODO. Only calendar kinds.
ComponentHandle ItemComponent(const StampedItem& stamped);

// A calendar of the items, in their order.
std::string CalendarText(const std::vector<StampedItem>& items);

// The vdir file of one item. With previous (the file as the vdir holds it, possibly written by
// another program), everything the program does not keep (the exact time and length, place,
// alarms, categories) stays as it was there; only the texts and the stamp are replaced.
std::string CalendarItemFile(const StampedItem& stamped, std::string_view previous);

}  // namespace exchange
