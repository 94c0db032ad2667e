#pragma once
#include <string>

#include "platform/runtime/options.h"

namespace platform {

// Sets up the data and resource directories, the backend (window or script) and the clock.
// False with a message when the script cannot be read or parsed.
bool InitPlatform(const Options& options, std::string& error);

}  // namespace platform
