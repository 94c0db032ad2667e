#pragma once

namespace ui {

// Opens the screen and installs the exit hook that leaves it on every end.
// When no screen can be opened: "Graphics error: " and the reason, exit code 1.
void StartGraphics();
// Removes the exit hook and leaves the screen.
void StopGraphics();

}  // namespace ui
