#pragma once
// The phone book as one vCard 4.0 file.
#include <string>
#include <vector>

#include "exchange/card_layout.h"
#include "store/records.h"

namespace exchange {

// Every card that is not free, its lines mapped by the book's kind; CR LF line ends, long lines
// folded at 75 bytes.
std::string VCardText(const std::vector<store::PhoneCard>& cards, BookKind kind);

}  // namespace exchange
