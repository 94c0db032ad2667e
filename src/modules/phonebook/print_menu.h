#pragma once
// Printing cards: the print menu, the printer check and the printed form of a card.
#include <string>

#include "store/records.h"

namespace phonebook {

// The pop-up menu: exit, print the card on screen, print every card. Returns to the card screen.
void PrintMenu();
// Asks the printer for its status into printerStatus; shows the error box and waits for an input
// when it is not ready.
void CheckPrinter();
// Prints store::CurrentCard; a printer that fails to take it stops the program as a failed record
// write does.
void PrintCard();
// A card as printed: eight lines ended by CR LF, the notes left out.
std::string CardPrintout(const store::PhoneCard& card);

}  // namespace phonebook
