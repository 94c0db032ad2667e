/*
 * Holds the phone book's two overwriting commands. Both end by redrawing the phone book, whatever
 * the answer. Each writes store::CurrentCard into the phone file through WriteCard, which opens
 * and closes the file around one record and does not check the write. Delete writes an emptied
 * card over cardIndex. Move writes the card on screen over the target number that AskMoveTarget
 * returns, leaving the source card as it was.
 */
#include "modules/phonebook/card_commands.h"

#include <optional>

#include "components/move_entry_dialog.h"
#include "modules/phonebook/phone_book_screen.h"
#include "modules/phonebook/phone_book_state.h"
#include "platform/display/graphics.h"
#include "platform/runtime/host.h"
#include "store/card_text.h"
#include "store/record_file.h"
#include "ui/input_event.h"

namespace phonebook {

namespace {
ui::InputRecord& event = ui::InputEvent;

// Writes store::CurrentCard as card n.
void WriteCard(int32_t n) {
  store::PhoneFile.OpenFile(kPhoneFileName);
  store::PhoneFile.WriteRecord(n);
  store::PhoneFile.CloseFile();
}
}  // namespace

void DeleteCard() {
  platform::Delay(100);
  event.keyChar = 0;
  event.buttons = 0;
  components::PromptBox();
  platform::OutTextXY(96, 120, "  DO YOU REALLY WANT TO DELETE THIS RECORD. [Y/N] ? ");
  ui::WaitForInput();
  // Both "y" and "Y" confirm. Any other key leaves the card untouched.
  if (event.keyChar == 'y' || event.keyChar == 'Y') {
    store::EmptyCard(store::CurrentCard);
    WriteCard(cardIndex);
  }
  RedrawPhoneBook();
}

void MoveCard() {
  event.keyChar = 0;
  event.buttons = 0;
  // No target means nothing is written.
  if (const std::optional<int32_t> target =
          components::AskMoveTarget(cardIndex, store::cardCount)) {
    WriteCard(*target);
  }
  RedrawPhoneBook();
}

}  // namespace phonebook
