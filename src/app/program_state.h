#pragma once

namespace app {

// Puts every global of the program back to its start value (tests run many programs in one
// process).
void ResetProgramState();

}  // namespace app
