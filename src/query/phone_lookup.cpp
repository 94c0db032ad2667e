/*
 * Finds phone-book cards by name or company and gathers what a caller needs from each. The book
 * kind decides which field lines hold name, company and numbers. Matching runs on the raw code
 * page 437 field text, and only the fields kept are turned into UTF-8.
 */
#include "query/phone_lookup.h"

#include <sstream>

#include "exchange/card_fields.h"
#include "exchange/text_lines.h"
#include "platform/text/text_encoding.h"
#include "store/text_match.h"

namespace query {

namespace {

std::string FieldText(const store::PhoneCard& card, int line) {
  if (line == exchange::kNone) return {};
  return exchange::Trim(store::ShortStringText(store::CardFields(card)[line]));
}

// A word with something before its "@" and a dot after it, stripped of the brackets and
// punctuation that often surround an address in free text.
std::string EmailIn(const std::string& text) {
  std::istringstream words(text);
  std::string word;
  while (words >> word) {
    const size_t first = word.find_first_not_of("<([\"'");
    const size_t last = word.find_last_not_of(">)]\"',;:.");
    if (first == std::string::npos || last == std::string::npos || last < first) continue;
    word = word.substr(first, last - first + 1);
    const size_t at = word.find('@');
    if (at != std::string::npos && at > 0 && word.find('.', at) != std::string::npos &&
        word.find('@', at + 1) == std::string::npos && word.back() != '.') {
      return word;
    }
  }
  return {};
}

bool Matches(const store::PhoneCard& card, const exchange::CardRoles& roles,
             std::string_view text) {
  if (text.empty()) return true;
  return store::ContainsText(FieldText(card, roles.name), text) ||
         store::ContainsText(FieldText(card, roles.organization), text);
}

}  // namespace

std::vector<PhoneCardMatch> LookUpPhone(const std::vector<store::PhoneCard>& cards,
                                        exchange::BookKind kind, std::string_view text) {
  const exchange::CardRoles& roles = exchange::RolesOf(kind);
  const auto& labels = exchange::ColumnNames(kind);
  std::vector<PhoneCardMatch> found;
  for (size_t n = 0; n < cards.size(); ++n) {
    const store::PhoneCard& card = cards[n];
    if (exchange::IsFreeCard(card) || !Matches(card, roles, text)) continue;
    PhoneCardMatch match;
    // The number is the card's position in the file, free cards included, so the numbers found can
    // have gaps.
    match.number = static_cast<int>(n + 1);
    match.name = platform::DecodeCp437(FieldText(card, roles.name));
    match.company = platform::DecodeCp437(FieldText(card, roles.organization));
    // A role the kind lacks is kNone and reads as empty in FieldText, so it is skipped before
    // labels is indexed with it.
    for (const int line : {roles.phone, roles.workPhone, roles.fax}) {
      const std::string number = FieldText(card, line);
      if (!number.empty()) {
        match.phones.push_back({std::string(labels[line]), platform::DecodeCp437(number)});
      }
    }
    // The email comes from the first field in card order that holds an address; every field is
    // searched, not one role.
    for (const auto field : store::CardFields(card)) {
      match.email = platform::DecodeCp437(EmailIn(store::ShortStringText(field)));
      if (!match.email.empty()) break;
    }
    found.push_back(std::move(match));
  }
  return found;
}

}  // namespace query
