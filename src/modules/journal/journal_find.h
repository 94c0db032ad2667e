#pragma once
// Searching the whole book for a text.

namespace journal {

// Asks for findText and searches the book from its first page, stopping at each hit to ask
// whether to go on. The key that answered the last question stays in ui::InputEvent.
void Find();

// Reports every hit of findText in store::CurrentPage, page pageIndex, in order. Sets stopSearch
// when the user stops. True when a hit was shown (which reopened and closed the page file).
bool SearchPage();

}  // namespace journal
