#pragma once

namespace app {

// Everything between the command line and the first main screen.
void StartUp(bool firstArgumentOff);

}  // namespace app
