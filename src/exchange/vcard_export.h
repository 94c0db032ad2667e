#pragma once
// The phone book as one vCard 4.0 file.
#include <string>
#include <string_view>
#include <vector>

#include "exchange/card_layout.h"
#include "exchange/item_calendar.h"
#include "store/records.h"

namespace exchange {

// The cards, their lines mapped by the book's kind, each with its UID and its stamp as REV;
// CR LF line ends, long lines folded at 75 bytes.
std::string VCardText(const std::vector<StampedItem>& cards, BookKind kind);

// One card as the vdir file of a contact. With previous (the file as the vdir holds it), the
// properties the card has no line for (e-mail, birthday, photo…) are kept from it.
std::string CardVCard(const StampedItem& card, BookKind kind, std::string_view previous);

}  // namespace exchange
