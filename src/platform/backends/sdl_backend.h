#pragma once
// The real window: SDL2 video, keyboard, mouse and audio.
#include <memory>

#include "platform/runtime/backend.h"
#include "platform/runtime/options.h"

namespace platform {

std::unique_ptr<Backend> CreateSdlBackend(const Options& options);

}  // namespace platform
