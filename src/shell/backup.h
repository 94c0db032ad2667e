#pragma once

namespace shell {

// Copies the data files to drive A: through the command processor.
void Backup();
// Leaves graphics, runs the settings utility, reads the settings again, restarts graphics.
void Utilities();

}  // namespace shell
