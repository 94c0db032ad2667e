#pragma once
// Items as iCalendar components, for the export and for the files of a calendar vdir.
#include <ctime>
#include <string>
#include <string_view>
#include <vector>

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

// A calendar of the items, in their order: a page becomes an all-day event, an hour a one-hour
// event, a reminder a yearly all-day event, a to-do item a VTODO.
std::string CalendarText(const std::vector<StampedItem>& items);

// The vdir file of one item. With previous (the file as the vdir holds it, possibly written by
// another program), everything the program does not keep (the exact time and length, place,
// alarms, categories) stays as it was there; only the texts and the stamp are replaced. A
// previous file that cannot be read whole is not kept from.
std::string CalendarItemFile(const StampedItem& stamped, std::string_view previous);

}  // namespace exchange
