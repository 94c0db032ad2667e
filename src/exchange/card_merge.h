#pragma once
// Imported cards into the phone book's records, the way the phone book adds a card.
#include <string>
#include <vector>

#include "exchange/vcard_import.h"

namespace exchange {

struct MergeCount {
  int filled = 0;    // free cards that took a contact
  int appended = 0;  // cards added behind the last
  int present = 0;   // contacts the book already had, card for card
};

// Each card goes into the lowest free card, or behind the last one. A card equal in every line
// to one the book already holds, its notes wrapped alike or not, is not stored again.
MergeCount AddCards(std::vector<store::PhoneCard>& records, const std::vector<ImportedCard>& cards,
                    std::vector<std::string>& notes);

// Whether records hold a card equal to card, in the sense AddCards compares them.
bool HoldsCard(const std::vector<store::PhoneCard>& records, const store::PhoneCard& card);

}  // namespace exchange
