/*
 * Switches the display into graphics and back. StartGraphics wraps the exit hook in force before
 * it in one that leaves graphics first and then runs the old hook, so an exit while the screen is
 * open still restores the display. graphicsOn makes leaving happen once per start.
 */
#include "ui/graphics_mode.h"

#include <cstdio>
#include <string>
#include <utility>

#include "platform/display/console.h"
#include "platform/display/graphics.h"
#include "platform/runtime/backend.h"
#include "platform/runtime/host.h"

namespace ui {

namespace {
std::function<void()> previousHook;
bool graphicsOn = false;

void LeaveGraphics() {
  if (!graphicsOn) return;
  graphicsOn = false;
  platform::ActiveBackend().StopDisplay();
}
}  // namespace

void StartGraphics() {
  platform::ConsoleReset();
  previousHook = platform::TakeExitHook();
  platform::SetExitHook([] {
    LeaveGraphics();
    // The exchange empties previousHook, so the old hook runs at most once.
    if (auto hook = std::exchange(previousHook, nullptr)) hook();
  });
  std::string error;
  if (!platform::ActiveBackend().StartDisplay(error)) {
    std::fprintf(stderr, "Graphics error: %s\n", error.c_str());
    platform::Exit(1);
  }
  graphicsOn = true;
  platform::ResetGraphics();
}

void StopGraphics() {
  // Drops the wrapper installed by StartGraphics before the old hook is put back.
  platform::TakeExitHook();
  platform::SetExitHook(std::exchange(previousHook, nullptr));
  LeaveGraphics();
}

}  // namespace ui
