#pragma once
#include <string_view>

namespace app {

// Copies the data files to drive A: through the command processor.
void Backup();
// Leaves graphics, runs the settings utility, reads the settings again, restarts graphics.
void Utilities();

}  // namespace app
