#include "exchange/card_merge.h"

#include <algorithm>

#include "exchange/card_fields.h"
#include "store/short_string.h"

namespace exchange {

namespace {
bool SameCard(const store::PhoneCard& a, const store::PhoneCard& b) {
  const auto fieldsA = store::CardFields(a);
  const auto fieldsB = store::CardFields(b);
  for (size_t n = 0; n < fieldsA.size(); ++n) {
    if (store::ShortStringText(fieldsA[n]) != store::ShortStringText(fieldsB[n])) return false;
  }
  return true;
}
}  // namespace

MergeCount AddCards(std::vector<store::PhoneCard>& records, const std::vector<ImportedCard>& cards,
                    std::vector<std::string>& notes) {
  MergeCount count;
  for (const ImportedCard& imported : cards) {
    const auto same = [&imported](const store::PhoneCard& card) {
      return !IsFreeCard(card) && SameCard(card, imported.card);
    };
    if (std::any_of(records.begin(), records.end(), same)) {
      notes.push_back("card of line " + std::to_string(imported.line) +
                      ": the phone book has this card already; not added again");
      ++count.present;
      continue;
    }
    const auto free = std::find_if(records.begin(), records.end(), IsFreeCard);
    if (free != records.end()) {
      *free = imported.card;
      ++count.filled;
    } else {
      records.push_back(imported.card);
      ++count.appended;
    }
  }
  return count;
}

}  // namespace exchange
