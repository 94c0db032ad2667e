#pragma once
// Screen regions and font glyphs as text pictures: one line per row, one hex digit per
// pixel's colour, so a failed comparison shows where the pixels differ.
#include <cstdint>
#include <string>

#include "platform/display/graphics.h"

namespace test_support {

inline char ColorDigit(int color) { return "0123456789abcdef"[color & 15]; }

inline std::string ScreenPicture(int x, int y, int width, int height) {
  std::string picture;
  for (int row = 0; row < height; ++row) {
    for (int column = 0; column < width; ++column) {
      picture += ColorDigit(platform::GetPixel(x + column, y + row));
    }
    picture += '\n';
  }
  return picture;
}

// An 8-pixel-wide glyph as it should appear: foreground where a bit is set.
inline std::string GlyphPicture(const uint8_t* rows, int height, int foreground, int background) {
  std::string picture;
  for (int row = 0; row < height; ++row) {
    for (int column = 0; column < 8; ++column) {
      picture += ColorDigit((rows[row] & (0x80 >> column)) != 0 ? foreground : background);
    }
    picture += '\n';
  }
  return picture;
}

// The part of a picture from (column, row) on, width x height pixels.
inline std::string CropPicture(const std::string& picture, int column, int row, int width,
                               int height) {
  const size_t lineLength = picture.find('\n') + 1;
  std::string cropped;
  for (int line = row; line < row + height; ++line) {
    cropped += picture.substr(line * lineLength + column, width) + '\n';
  }
  return cropped;
}

}  // namespace test_support
