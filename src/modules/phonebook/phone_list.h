#pragma once
// The phone book as a numbered list, twenty cards a page in file order.
namespace phonebook {

// Runs the list until ESC, Enter or the end of the pages; Enter on a listed card makes it
// cardIndex. Returns to the card screen, drawn with that card.
void PhoneList();
// The empty list page.
void DrawListScreen();

}  // namespace phonebook
