#include "exchange/card_merge.h"

#include <unordered_set>

#include "exchange/card_fields.h"
#include "store/short_string.h"

namespace exchange {

namespace {
// Every line of the card, each after its length, so that only equal cards give equal keys.
std::string CardKey(const store::PhoneCard& card) {
  std::string key;
  for (auto field : store::CardFields(card)) {
    const std::string text = store::ShortStringText(field);
    key += static_cast<char>(text.size());
    key += text;
  }
  return key;
}
}  // namespace

MergeCount AddCards(std::vector<store::PhoneCard>& records, const std::vector<ImportedCard>& cards,
                    std::vector<std::string>& notes) {
  MergeCount count;
  std::unordered_set<std::string> present;
  std::vector<size_t> free;  // lowest last, the one filled first
  for (size_t n = records.size(); n-- > 0;) {
    if (IsFreeCard(records[n])) {
      free.push_back(n);
    } else {
      present.insert(CardKey(records[n]));
    }
  }
  for (const ImportedCard& imported : cards) {
    if (!present.insert(CardKey(imported.card)).second) {
      notes.push_back("card of line " + std::to_string(imported.line) +
                      ": the phone book has this card already; not added again");
      ++count.present;
      continue;
    }
    if (free.empty()) {
      records.push_back(imported.card);
      ++count.appended;
    } else {
      records[free.back()] = imported.card;
      free.pop_back();
      ++count.filled;
    }
  }
  return count;
}

}  // namespace exchange
