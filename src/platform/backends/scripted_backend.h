#pragma once
// A script played on a host: the host shows the screen and keeps the time, the script gives
// the input. The host's own keys and clicks are not taken while a script plays.
#include <memory>
#include <vector>

#include "platform/backends/script.h"
#include "platform/runtime/backend.h"

namespace platform {

// Events come from the actions in order; a `wait` lets that much of the host's time pass
// (real time in a window, the clock of a headless run), and a screenshot writes the framebuffer
// as the program waits. When the actions are used up, or the host is closed, the program is
// told to end once; after that no event comes and nothing waits.
std::unique_ptr<Backend> CreateScriptedBackend(std::unique_ptr<Backend> host,
                                               std::vector<ScriptAction> actions);

}  // namespace platform
