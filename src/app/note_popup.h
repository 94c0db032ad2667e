#pragma once

namespace app {

// At start-up: shows the note when any of its positions holds a character.
void NotePopup();

}  // namespace app
