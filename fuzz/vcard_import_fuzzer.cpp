// A vCard file from anywhere, read into cards of either phone book kind and merged into the book
// twice: every line fits the card screen, and the second merge finds every card present.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "exchange/card_merge.h"
#include "exchange/vcard_import.h"
#include "store/short_string.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider input(data, size);
  const auto kind =
      input.ConsumeBool() ? exchange::BookKind::kPersonal : exchange::BookKind::kBusiness;
  const std::string text = input.ConsumeRemainingBytesAsString();
  std::vector<exchange::ImportedCard> cards;
  std::vector<std::string> notes;
  exchange::InputError error;
  if (!exchange::ReadVCards(text, kind, cards, notes, error)) return 0;
  for (const exchange::ImportedCard& card : cards) {
    const auto fields = store::CardFields(card.card);
    for (size_t n = 0; n < fields.size(); ++n) {
      const size_t longest =
          n < exchange::kCardLines ? exchange::kCardLineLength : exchange::kNoteLineLength;
      if (store::ShortStringText(fields[n]).size() > longest) std::abort();
    }
  }
  std::vector<store::PhoneCard> book(1);
  exchange::AddCards(book, cards, notes);
  const exchange::MergeCount again = exchange::AddCards(book, cards, notes);
  if (again.present != static_cast<int>(cards.size())) std::abort();
  return 0;
}
