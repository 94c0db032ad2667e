#pragma once
// The note's entry points: its screen, and its text for the pop-up at start-up.

namespace notes {

// The note screen: shows the note of Hnote.dat and lets the user update or delete it.
void NoteScreen();
// Reads the note into the page buffer and draws its text over the screen, or draws nothing
// when it cannot be read.
void DrawNoteText();

}  // namespace notes
