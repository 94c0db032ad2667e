#pragma once
// Items brought in by velmaro-import whose UID the sync state knows: they replace the items they
// name instead of coming in a second time.
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "exchange/item_text.h"

namespace syncing {

struct StateRow;

// The rows of the state of the data directory; none when there is no state. False with a
// message when it cannot be read.
bool ReadStateRows(std::vector<StateRow>& rows, std::string& error);

// The UIDs the state of the data directory knows, of contacts or of calendar items; none when
// there is no state.
std::set<std::string> KnownUids(bool contacts);

// Each (UID, item) written over the item of that UID, the way the sync brings in a change.
// The count of items replaced; -1 with a message when the records cannot be read or written.
int ReplaceKnownItems(const std::vector<std::pair<std::string, exchange::ItemText>>& items,
                      std::vector<std::string>& notes, std::string& error);

}  // namespace syncing
