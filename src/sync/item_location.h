#pragma once
// Where an item lives in the record files.
#include "exchange/item_text.h"

namespace syncing {

using exchange::ItemKind;
using exchange::ItemText;

struct Location {
  ItemKind kind = ItemKind::kCard;
  int record = 0;  // in the item's file
  int part = 0;    // page: which of the page's segments; hour: the planner row
  bool operator==(const Location&) const = default;
};

}  // namespace syncing
