#pragma once
// Filling in cards: editing the sixteen fields on the card screen and storing the card.
namespace phonebook {

// True when a card of the file (as last counted) is free; cardIndex is then the lowest such card.
bool FindFreeCard();
// Edits the fields of store::CurrentCard on the card screen until ESC ends a line.
void EditCardLines();
// Lets the user edit card cardIndex and writes it back in its place.
void UpdateCard();
// Lets the user fill in a new card: the lowest free card, or one added at the end of the file.
void AddCard();

}  // namespace phonebook
