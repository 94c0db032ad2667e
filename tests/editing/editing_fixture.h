#pragma once
// Running the editors on the headless backend and describing pages and cells for their tests.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/graphics.h"

namespace editing_test {

// Colours that differ from each other and from the black the screen starts with, so every pixel
// tells who drew it.
constexpr int kPageColor = 3;
constexpr int kPageTextColor = 14;
constexpr int kMenuBarColor = 2;

// Resets the program, sets the colours above and makes the headless backend play script.
void StartEditing(const std::string& script);

// The same, and keeps the screen as it is each time the program waits for a key: frame i is the
// screen when key i of the script (or, after the last one, the end of the script) arrives.
using Frames = std::vector<platform::Framebuffer>;
std::shared_ptr<const Frames> StartRecording(const std::string& script);

// A script line pressing the named key `times` times.
std::string Press(const std::string& key, int times = 1);

// Characters for filling lines: letters and digits in a fixed cycle.
std::string Sample(int length);

// One 8 x 8 glyph in a cell of width x height pixels, as a picture of colour digits.
std::string CellPicture(uint8_t ch, int foreground, int background, int width, int height);

// Overwrites part of a picture (one line per row) with another starting at (column, row).
void Paste(std::string& picture, const std::string& part, int column, int row);

}  // namespace editing_test
