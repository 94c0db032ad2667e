#pragma once
// One-line field input: edits a text in place on the screen and tells which key ended it.
#include <cstdint>
#include <string_view>

#include "store/short_string.h"

namespace editing {

// The result of LineInput; other modules also use it as scratch text.
extern store::ShortString<80> EntryText;
// 13 (Enter) or 27 (ESC) when one of them ended the input, otherwise 0.
extern uint8_t LineInputEndKey;
// Scan code of the navigation key that ended the input: 72, 80, 73 or 81; otherwise 0.
extern uint8_t LineInputMoveKey;

// Edits initialText at screen column `column` (8-pixel units), pixel row y, with at most maxLength
// characters (below 80). The caller has drawn initialText; the text comes back in EntryText, the
// last key stays in ui::InputEvent.
void LineInput(uint16_t column, uint16_t y, uint16_t maxLength, std::string_view initialText);

}  // namespace editing
