/*
 * Turns a stored phone card into UTF-8 texts: each card line is decoded from code page 437, and
 * the note lines are joined.
 */
#include "exchange/card_fields.h"

#include "platform/text/text_encoding.h"
#include "store/short_string.h"

namespace exchange {

bool IsFreeCard(const store::PhoneCard& card) { return card.cardLine1.Text().empty(); }

CardTexts TextsOf(const store::PhoneCard& card) {
  CardTexts texts;
  const auto fields = store::CardFields(card);
  for (size_t n = 0; n < kCardLines; ++n) {
    texts.lines[n] = platform::DecodeCp437(store::ShortStringText(fields[n]));
  }
  size_t lastNote = 0;  // one past the last note line with text
  for (size_t m = 0; m < kNoteLines; ++m) {
    if (!store::ShortStringText(fields[kCardLines + m]).empty()) lastNote = m + 1;
  }
  for (size_t m = 0; m < lastNote; ++m) {
    if (m > 0) texts.notes += "\n";
    texts.notes += platform::DecodeCp437(store::ShortStringText(fields[kCardLines + m]));
  }
  return texts;
}

}  // namespace exchange
