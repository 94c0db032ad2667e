#pragma once
// The frame of the phone book screen and its redraw with the current card.
namespace phonebook {

// Bars, desktop, title and menu buttons.
void DrawPhoneBookScreen();
// The frame again, then card cardIndex with the selection bar on line 1.
void RedrawPhoneBook();

}  // namespace phonebook
