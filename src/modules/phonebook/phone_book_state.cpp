/*
 * Holds the card and bar position shared by the phone book's screens.
 */
#include "modules/phonebook/phone_book_state.h"

#include <algorithm>

#include "modules/phonebook/phonebook.h"
#include "store/io_error.h"
#include "store/record_file.h"

namespace phonebook {

int32_t cardIndex = 0;
int selectedRow = 1;
uint8_t printerStatus = 0;

// cardCount 5 gives 4; a cardCount of 0 gives 0, not -1.
int32_t LastCardIndex() { return std::max(store::cardCount - 1, 0); }

void ClosePhoneFile() {
  store::PhoneFile.CloseFile();
  // Takes and drops the pending error.
  store::TakeIoError();
}

void ResetPhoneBookState() {
  cardIndex = 0;
  selectedRow = 1;
  printerStatus = 0;
}

}  // namespace phonebook
