// The entry of the window module, looked up by name once the module is loaded.
#include <type_traits>

#include "platform/backends/sdl_backend.h"
#include "platform/backends/window_loader.h"

extern "C" platform::Backend* VelmaroCreateWindowBackend(const platform::Options& options) {
  return platform::CreateSdlBackend(options).release();
}

// Checked here so that the entry and the loader's idea of it cannot drift apart.
static_assert(std::is_same_v<decltype(&VelmaroCreateWindowBackend), platform::WindowModuleEntry>);
