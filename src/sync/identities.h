#pragma once
// The names the calendar and phone book items go by outside, for the export: the UIDs the sync
// uses, and a stamp that moves only when the item changes.
#include <string>
#include <vector>

#include "exchange/item_calendar.h"
#include "sync/local_data.h"

namespace syncing {

// The items of data, the address book's (contacts) or the calendar's, in record order. An item
// the state does not know yet is named as the sync will name it and recorded in the state, under
// SQLite's own locking: no record file is written, so the data directory's lock is not needed.
// When the state cannot be written, the names come from the items' places and the stamps are
// the present time, with a note saying so.
std::vector<exchange::StampedItem> NamedItems(LocalData& data, bool contacts,
                                              std::vector<std::string>& notes);

}  // namespace syncing
