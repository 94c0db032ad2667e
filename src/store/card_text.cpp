/*
 * Writes, clears and upper-cases a card's text fields, each a byte span whose text starts at byte
 * 1.
 */
#include "store/card_text.h"

#include <algorithm>

#include "store/short_string.h"

namespace store {

void SetCardField(std::span<uint8_t> field, std::string_view text) {
  std::fill(field.begin(), field.end(), 0);
  SetShortString(field, text);
}

void EmptyCard(PhoneCard& card) {
  for (std::span<uint8_t> field : CardFields(card)) SetCardField(field, "");
}

void UpperCaseField(std::span<uint8_t> field) {
  const size_t length = ShortStringText(field).size();
  // Byte 0 is skipped and only the text's length is touched, so the bytes behind the text stay as
  // they are.
  for (uint8_t& ch : field.subspan(1, length)) {
    if (ch >= 'a' && ch <= 'z') ch = static_cast<uint8_t>(ch - 'a' + 'A');
  }
}

}  // namespace store
