#pragma once
// Contacts of a vCard file as phone cards.
#include <string>
#include <string_view>
#include <vector>

#include "exchange/card_layout.h"
#include "exchange/content_lines.h"
#include "store/records.h"

namespace exchange {

struct ImportedCard {
  int line = 0;  // of its BEGIN:VCARD
  store::PhoneCard card;
  std::string uid;  // empty when it has none
};

// Every vCard (versions 2.1, 3.0 and 4.0, or without a VERSION) of text as a card of the book's
// kind, each line cut to what the card screen lets the user type, with notes saying what was cut
// or not kept. Quoted-printable values and other character sets are read. A vCard without any
// name, of an unknown version or with a value that cannot be read gives no card, with a note;
// the cards beside it still come in. False with the first error when text cannot be parsed.
bool ReadVCards(std::string_view text, BookKind kind, std::vector<ImportedCard>& cards,
                std::vector<std::string>& notes, InputError& error);

}  // namespace exchange
