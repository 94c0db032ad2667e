#pragma once
// Screen comparisons for the shell tests.
#include <optional>
#include <string>

#include "platform/display/graphics.h"

namespace shell_tests {

// Where two pictures of support/glyphs.h first differ ("row R column C: a instead of b"), or
// empty when they are the same; keeps a failure readable where the pictures are large.
std::string FirstDifference(const std::string& actual, const std::string& expected);

// A screenshot the headless program wrote, as colour numbers.
std::optional<platform::Framebuffer> ReadScreenshot(const std::string& path);

}  // namespace shell_tests
