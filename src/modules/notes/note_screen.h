#pragma once

namespace notes {

void NoteScreen();
// Draws the text of the note held in the page buffer.
void DrawNoteText();

}  // namespace notes
