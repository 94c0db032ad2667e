/*
 * Fills in phone book cards field by field and stores them in the phone file. EditCardLines steps
 * through the sixteen fields with editing::LineInput, placing each one by kFieldPlaces and storing
 * each entry back into store::CurrentCard. UpdateCard reads card cardIndex, edits it and writes it
 * in place. AddCard reuses the lowest free card through UpdateCard when FindFreeCard finds one.
 * Otherwise it edits an empty card and appends it, keeping the file open the whole time.
 */
#include "modules/phonebook/card_entry.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "editing/line_input.h"
#include "modules/phonebook/card_screen.h"
#include "modules/phonebook/phone_book_state.h"
#include "platform/display/keymap.h"
#include "store/card_text.h"
#include "store/io_error.h"
#include "store/record_file.h"
#include "store/short_string.h"
#include "ui/input_event.h"

namespace phonebook {

namespace {
using ui::kEscape;

// Where LineInput edits each field: text column (8 pixels), pixel row and longest text.
struct FieldPlace {
  uint16_t column;
  uint16_t y;
  uint16_t maxLength;
};

// Rows step 13 pixels. The first nine fields start at column 19 (x = 152) and take up to 52
// characters. The last seven start at column 9 and take up to 62.
constexpr std::array<FieldPlace, store::kCardFieldCount> kFieldPlaces = {{
    {19, 65, 52},
    {19, 78, 52},
    {19, 91, 52},
    {19, 104, 52},
    {19, 117, 52},
    {19, 130, 52},
    {19, 143, 52},
    {19, 156, 52},
    {19, 169, 52},
    {9, 208, 62},
    {9, 221, 62},
    {9, 234, 62},
    {9, 247, 62},
    {9, 260, 62},
    {9, 273, 62},
    {9, 286, 62},
}};
// With sixteen places, the last step is 15.
constexpr int kLastStep = static_cast<int>(kFieldPlaces.size()) - 1;
}  // namespace

bool FindFreeCard() {
  store::PhoneFile.OpenFile(kPhoneFileName);
  bool found = false;
  // The scan stops at the first free card. A read error ends it with no card found unless one was
  // found earlier. For example, if cards 0 and 1 are used and card 2 has an empty first line,
  // cardIndex becomes 2.
  for (int32_t n = 0; n < store::cardCount && !found; ++n) {
    store::PhoneFile.ReadRecord(n);
    if (store::TakeIoError() != 0) break;
    if (store::CurrentCard.cardLine1.Text().empty()) {
      cardIndex = n;
      found = true;
    }
  }
  ClosePhoneFile();
  return found;
}

void EditCardLines() {
  const auto fields = store::CardFields(store::CurrentCard);
  int step = 0;
  for (;;) {
    const FieldPlace& place = kFieldPlaces[static_cast<size_t>(step)];
    editing::LineInput(place.column, place.y, place.maxLength,
                       store::ShortStringText(fields[static_cast<size_t>(step)]));
    store::SetCardField(fields[static_cast<size_t>(step)], editing::EntryText.Text());
    // The up key moves back, stopping at field 0, and ESC ends the edit. Any other end moves on,
    // stopping at field 15, so the last field repeats until up or ESC.
    if (editing::LineInputMoveKey == platform::kScanUp) {
      step = std::max(step - 1, 0);
    } else if (editing::LineInputEndKey == kEscape) {
      return;
    } else {
      step = std::min(step + 1, kLastStep);
    }
  }
}

void UpdateCard() {
  ShowCard(true);
  store::PhoneFile.OpenFile(kPhoneFileName);
  store::PhoneFile.ReadRecord(cardIndex);
  // No card to edit (the file lost it): writing the old buffer back would invent one.
  if (store::TakeIoError() != 0) {
    ClosePhoneFile();
    return;
  }
  EditCardLines();
  // The write result is not checked here.
  store::PhoneFile.WriteRecord(cardIndex);
  store::PhoneFile.CloseFile();
  ShowCard(false);
  ui::InputEvent.keyChar = 0;
}

void AddCard() {
  if (FindFreeCard()) {
    UpdateCard();
    return;
  }
  ShowCard(false);
  DrawCardForm();
  store::PhoneFile.OpenFile(kPhoneFileName);
  store::EmptyCard(store::CurrentCard);
  EditCardLines();
  // The count is taken before the append. With cards 0 to 4, the new card becomes card 5.
  const int32_t newCard = store::cardCount;
  store::PhoneFile.AppendRecord();
  // The card just typed would be lost without a word otherwise.
  store::StopOnIoError();
  store::PhoneFile.CloseFile();
  cardIndex = newCard;
  DrawCardForm();
  ShowCard(false);
  ui::InputEvent.keyChar = 0;
}

}  // namespace phonebook
