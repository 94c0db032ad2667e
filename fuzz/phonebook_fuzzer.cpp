// The card file as a damaged disk may hold it, under any phone book kind the settings may give:
// every card drawn, then the phone book (its list among its screens) worked on with random keys
// and clicks.
#include <cstddef>
#include <cstdint>

#include "fuzz_support.h"
#include "modules/phonebook/card_screen.h"
#include "modules/phonebook/phone_book_screen.h"
#include "modules/phonebook/phone_book_state.h"
#include "modules/phonebook/phonebook.h"
#include "store/records.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider input(data, size);
  const uint8_t kind = input.ConsumeIntegral<uint8_t>();
  const auto cards = fuzzsupport::ConsumeRecordFile(input, sizeof(store::PhoneCard), 4);
  fuzzsupport::StartProgram(fuzzsupport::ActionsFrom(input));
  fuzzsupport::WriteDataFile(phonebook::kPhoneFileName, cards);
  fuzzsupport::RunProgramCode([&] {
    fuzzsupport::UseDefaultSettings(kind);
    phonebook::DrawPhoneBookScreen();
    phonebook::DrawCardForm();
    const auto records = static_cast<uint16_t>(cards.size() / sizeof(store::PhoneCard));
    for (phonebook::cardIndex = 0; phonebook::cardIndex <= records; ++phonebook::cardIndex) {
      phonebook::ShowCardCounter();
      phonebook::ShowCard(false);
    }
    phonebook::PhoneBookLoop();
  });
  return 0;
}
