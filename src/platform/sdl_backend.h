#pragma once
// The real window: SDL2 video, keyboard, mouse and audio.
#include <memory>

#include "platform/backend.h"
#include "platform/options.h"

namespace platform {

std::unique_ptr<Backend> CreateSdlBackend(const Options& options);

}  // namespace platform
