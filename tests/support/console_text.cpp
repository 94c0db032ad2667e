/*
 * Reads console text back from the framebuffer. Each 8x14 pixel cell is compared with reference
 * glyphs for ASCII 32 to 126, drawn once in light grey on black; a cell that matches no glyph
 * reads as '?'.
 */
#include "support/console_text.h"

#include <array>

#include "platform/display/console.h"
#include "platform/display/graphics.h"

namespace testsupport {

namespace {
constexpr int kCellWidth = 8;
constexpr int kCellHeight = 14;
using Cell = std::array<uint8_t, kCellWidth * kCellHeight>;

Cell CellAt(int x, int y) {
  Cell cell;
  for (int row = 0; row < kCellHeight; ++row) {
    for (int column = 0; column < kCellWidth; ++column) {
      cell[row * kCellWidth + column] =
          static_cast<uint8_t>(platform::GetPixel(x + column, y + row));
    }
  }
  return cell;
}

// Every printable character as the console draws it: light grey on black.
const std::array<Cell, 95>& Glyphs() {
  // Drawn on first use into the cell at (0,0); the framebuffer is saved before and restored after,
  // so building the glyphs leaves the screen under test unchanged.
  static const std::array<Cell, 95> glyphs = [] {
    std::array<Cell, 95> made;
    const platform::Framebuffer saved = platform::Pixels();
    for (int ch = 32; ch < 127; ++ch) {
      // Colours 7 on 0, so text drawn in any other colours reads as '?'.
      platform::DrawConsoleGlyph(0, 0, static_cast<uint8_t>(ch), 7, 0);
      made[ch - 32] = CellAt(0, 0);
    }
    platform::Pixels() = saved;
    return made;
  }();
  return glyphs;
}
}  // namespace

std::string ConsoleLineText(int row) {
  std::string text;
  for (int column = 0; column < platform::kConsoleColumns; ++column) {
    // Rows are 1-based: row 1 starts at pixel y 0 and row 2 at y 14.
    const Cell cell = CellAt(column * kCellWidth, (row - 1) * kCellHeight);
    char shown = '?';
    for (int ch = 32; ch < 127; ++ch) {
      if (Glyphs()[ch - 32] == cell) {
        shown = static_cast<char>(ch);
        break;
      }
    }
    text += shown;
  }
  // On an all-blank line find_last_not_of gives npos, and npos+1 wraps to 0, so the whole line is
  // erased and the result is empty.
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

}  // namespace testsupport
