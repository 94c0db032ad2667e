#pragma once
// The page books' screen: frame, page text, counter and the message line of the bottom bar.
#include <string_view>

namespace journal {

void DrawJournalScreen();
void DrawPageFrame();
// Reads page pageIndex into store::CurrentPage and draws its text over what the page window
// shows, then the counter. Draws nothing when the page cannot be read.
void ShowPage();
// Counts the book into store::pageCount and shows it with pageIndex.
void ShowPageCounter();

// The desktop in the user's colour and pattern, leaving the pen colour for it.
void FillDesktop();
// A prompt in red on the bottom bar, and its removal.
void ShowMessage(std::string_view text);
void ClearMessageArea();

}  // namespace journal
