#pragma once
#include <memory>
#include <vector>

#include "platform/backend.h"
#include "platform/script.h"

namespace platform {

// No window and no sound: input comes from a script, time passes only when the
// script or the program says so. SIGTERM and SIGINT close it as a window is closed.
std::unique_ptr<Backend> CreateHeadlessBackend(std::vector<ScriptAction> actions);

}  // namespace platform
