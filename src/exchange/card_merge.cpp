#include "exchange/card_merge.h"

#include <algorithm>
#include <unordered_set>

#include "exchange/card_fields.h"
#include "store/short_string.h"

namespace exchange {

namespace {
// Every card line, each after its length, then the notes without their blanks: a note line
// longer than the screen's (typed elsewhere) comes back from an export wrapped, and is still the
// same note.
std::string CardKey(const store::PhoneCard& card) {
  std::string key;
  const auto fields = store::CardFields(card);
  for (size_t n = 0; n < kCardLines; ++n) {
    const std::string text = store::ShortStringText(fields[n]);
    key += static_cast<char>(text.size());
    key += text;
  }
  for (size_t n = kCardLines; n < fields.size(); ++n) {
    for (const char ch : store::ShortStringText(fields[n])) {
      if (ch != ' ') key += ch;
    }
  }
  return key;
}
}  // namespace

bool HoldsCard(const std::vector<store::PhoneCard>& records, const store::PhoneCard& card) {
  const std::string key = CardKey(card);
  return std::any_of(records.begin(), records.end(), [&key](const store::PhoneCard& record) {
    return !IsFreeCard(record) && CardKey(record) == key;
  });
}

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
