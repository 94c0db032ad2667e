#pragma once

namespace shell {

// The main screen's commands, until ESC or a click on the exit corner.
void MainLoop();

}  // namespace shell
