#pragma once
// A phone card's texts in UTF-8, as the exports write them.
#include <array>
#include <string>

#include "exchange/card_layout.h"
#include "store/records.h"

namespace exchange {

struct CardTexts {
  std::array<std::string, kCardLines> lines;  // as stored, blanks kept
  std::string notes;  // the note lines joined by "\n", without empty lines at the end
};

// A card whose first line is empty is free: no contact.
bool IsFreeCard(const store::PhoneCard& card);
CardTexts TextsOf(const store::PhoneCard& card);

}  // namespace exchange
