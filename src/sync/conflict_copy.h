#pragma once
// The vdir's version of an item changed on both sides, marked so the user sees which to keep.
#include "exchange/item_text.h"

namespace syncing {

// "[conflict] " before the card's first line, the to-do's subject or the reminder's
// description, a hour's text; a page gets a first row of its own saying so.
exchange::ItemText ConflictCopy(const exchange::ItemText& text);

}  // namespace syncing
