#pragma once
// The application icon as the window shows it in its title bar and the task list: a square of
// kWindowIconSize pixels, RGBA bytes row by row, made at build time.
#include <cstdint>

namespace platform {

extern const int kWindowIconSize;
extern const uint8_t kWindowIconPixels[];

}  // namespace platform
