#pragma once
// The phone book's two commands that overwrite a card after asking.
namespace phonebook {

// Empties the card on screen in its place after a "y".
void DeleteCard();
// Copies the card on screen over the card whose number the user types, after a "y".
void MoveCard();

}  // namespace phonebook
