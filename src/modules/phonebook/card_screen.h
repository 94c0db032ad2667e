#pragma once
// The card screen: the empty card form, one card drawn on it, and the record counter.
namespace phonebook {

// The empty card with the labels of the configured kind of phone book.
void DrawCardForm();
// Reads card cardIndex into store::CurrentCard and draws it, with the selection bar on line 1
// unless withoutBar. 0, or the status of a failed open or read (then nothing is drawn).
int ShowCard(bool withoutBar);
// Counts the file into store::cardCount and shows it with cardIndex in the bottom bar. 0, or the
// status of a failed count (then nothing is drawn).
int ShowCardCounter();

}  // namespace phonebook
