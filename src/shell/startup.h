#pragma once

namespace shell {

// Everything between the command line and the first main screen.
void StartUp(bool firstArgumentOff);

}  // namespace shell
