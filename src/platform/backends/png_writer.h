#pragma once
#include <string>

#include "platform/display/graphics.h"

namespace platform {

// Writes the framebuffer as a 640 x 350 palette PNG whose pixel values are the colour numbers.
bool WritePalettePng(const std::string& path, const Framebuffer& pixels, std::string& error);

}  // namespace platform
