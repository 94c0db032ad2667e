#pragma once

namespace editing {

// Puts the editors' globals back to their start values.
void ResetEditingState();

}  // namespace editing
