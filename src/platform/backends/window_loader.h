#pragma once
// The window backend lives in a module of its own, loaded only when a window is to be opened, so
// that a run without one never maps SDL and the libraries it brings.
#include <memory>

#include "platform/runtime/backend.h"
#include "platform/runtime/options.h"

namespace platform {

// The module's file name, and the function it offers: a new window backend for the options.
inline constexpr const char* kWindowModuleName = "velmaro-window.so";
inline constexpr const char* kWindowModuleEntry = "VelmaroCreateWindowBackend";
using WindowModuleEntry = Backend* (*)(const Options& options);

// The window backend from the module beside the program or installed with it. When the module
// cannot be loaded, a backend whose display does not start and says why, so that the program
// ends as for any window that cannot open.
std::unique_ptr<Backend> LoadWindowBackend(const Options& options);

}  // namespace platform
