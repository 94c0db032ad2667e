#pragma once
#include <memory>
#include <vector>

#include "platform/backends/script.h"
#include "platform/runtime/backend.h"

namespace platform {

// No window and no sound: input comes from a script, time passes only when the
// script or the program says so. SIGTERM and SIGINT close it as a window is closed.
std::unique_ptr<Backend> CreateHeadlessBackend(std::vector<ScriptAction> actions);

}  // namespace platform
