#pragma once

namespace app {

// The main screen's commands, until ESC or a click on the exit corner.
void MainLoop();

}  // namespace app
