#pragma once
// What the phone book's screens share. The cards themselves pass through store::CurrentCard and
// are counted into store::cardCount.
#include <cstdint>
#include <string_view>

namespace phonebook {

inline constexpr std::string_view kPhoneFileName = "HBPHONE.dat";

// The card on screen, counted from 0.
extern int32_t cardIndex;
// The card line inside the selection bar, 1 to 9.
extern int selectedRow;
// The printer's answer to the last CheckPrinter.
extern uint8_t printerStatus;

// The highest number cardIndex can take: the last card as last counted, 0 when the count is 0.
int32_t LastCardIndex();

// Closes the phone file after a failure, whether or not it was open; nothing stays pending.
void ClosePhoneFile();

}  // namespace phonebook
