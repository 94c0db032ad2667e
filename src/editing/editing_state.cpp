/*
 * Resets insert mode, the line input's text and end keys, and the selection bar.
 */
#include "editing/editing_state.h"

#include "editing/line_input.h"
#include "editing/page_editor.h"
#include "editing/selection_bar.h"

namespace editing {

void ResetEditingState() {
  InsertMode = true;
  EntryText = {};
  LineInputEndKey = 0;
  LineInputMoveKey = 0;
  SelectionBar = {};
}

}  // namespace editing
