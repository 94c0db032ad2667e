#pragma once
// The one multi-line editor: the body of store::CurrentPage on a fixed grid of character cells.
#include <cstdint>

namespace editing {

// On at the start of every EditPage call: typing then shifts the rest of the line right.
extern bool InsertMode;

// Edits body positions 1..1500 of store::CurrentPage until ESC. The text area starts at cell column
// left (9-pixel cells) and row top (12-pixel rows); a line has width cursor positions, that is
// width - 1 characters, and the area has lastLine - firstLine + 1 lines. The caller has drawn the
// page; on return keyChar is 27 and extCode 1.
void EditPage(uint8_t left, uint8_t top, uint8_t width, uint8_t lastLine, uint8_t firstLine);

// Draws every cell of the text area from the body, a character of code 6 as a blank cell.
void RedrawPageText(uint8_t left, uint8_t top, uint8_t width, uint8_t lastLine, uint8_t firstLine);

}  // namespace editing
