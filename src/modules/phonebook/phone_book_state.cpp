#include "modules/phonebook/phone_book_state.h"

#include <algorithm>
#include <limits>

#include "store/io_error.h"
#include "store/record_file.h"

namespace phonebook {

uint16_t cardIndex = 0;
int selectedRow = 1;
uint8_t printerStatus = 0;

uint16_t LastCardIndex() {
  constexpr int32_t kLargest = std::numeric_limits<uint16_t>::max();
  return static_cast<uint16_t>(std::clamp(store::cardCount - 1, 0, kLargest));
}

void ClosePhoneFile() {
  store::PhoneFile.CloseFile();
  store::TakeIoError();
}

void ResetPhoneBookState() {
  cardIndex = 0;
  selectedRow = 1;
  printerStatus = 0;
}

}  // namespace phonebook
