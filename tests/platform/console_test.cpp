/*
 * Tests the text console drawn on the graphics screen: 80 columns by 25 rows of 8 by 14 pixel
 * cells, addressed from 1, with a cursor that writing advances, wraps at column 80 and scrolls at
 * row 25. Each test starts a fresh headless session, places the cursor and compares cells pixel by
 * pixel with glyphs of the 8 by 14 font. Line input comes from the keys scripted in StartHeadless.
 */
#include "platform/display/console.h"

#include <gtest/gtest.h>

#include "platform/display/font_data.h"
#include "platform/display/graphics.h"
#include "support/glyphs.h"
#include "support/headless_session.h"

namespace {

using test_support::ScreenPicture;

// Each font row byte becomes eight characters with the leftmost pixel in the top bit. Set bits
// become '7' and clear bits '0', so the picture matches ScreenPicture output for light grey text
// on black.
std::string ConsoleGlyph(uint8_t ch) {
  std::string picture;
  for (int row = 0; row < 14; ++row) {
    for (int column = 0; column < 8; ++column)
      picture += (platform::kFont8x14[ch][row] & (0x80 >> column)) ? '7' : '0';
    picture += '\n';
  }
  return picture;
}

// Cells count from 1, so column 30, row 10 starts at pixel 232, 126.
std::string CellPicture(int column, int row) {
  return ScreenPicture((column - 1) * 8, (row - 1) * 14, 8, 14);
}

TEST(Console, WritesAtTheCursorCell) {
  testsupport::StartHeadless("");
  platform::ConsoleGotoXY(30, 10);
  platform::ConsoleWrite("AB");
  EXPECT_EQ(CellPicture(30, 10), ConsoleGlyph('A'));
  EXPECT_EQ(CellPicture(31, 10), ConsoleGlyph('B'));
  EXPECT_EQ(platform::ConsoleColumn(), 32);
  platform::ConsoleWriteLine("C");
  EXPECT_EQ(platform::ConsoleColumn(), 1);
  EXPECT_EQ(platform::ConsoleRow(), 11);
}

TEST(Console, WrapsAtColumn80AndScrollsAtTheBottom) {
  testsupport::StartHeadless("");
  platform::ConsoleGotoXY(79, 24);
  // 'x' lands in column 79 and 'y' in column 80, then 'z' wraps to column 1 of row 25.
  platform::ConsoleWrite("xyz");
  EXPECT_EQ(CellPicture(80, 24), ConsoleGlyph('y'));
  EXPECT_EQ(CellPicture(1, 25), ConsoleGlyph('z'));
  platform::ConsoleGotoXY(1, 1);
  platform::ConsoleWrite("T");
  platform::ConsoleGotoXY(5, 25);
  // Ending a line on row 25 scrolls the screen instead of moving the cursor below it.
  platform::ConsoleWriteLine("last");
  // One scroll: every row moved up by 14 pixels and the bottom row is empty.
  EXPECT_EQ(CellPicture(1, 24), ConsoleGlyph('z'));
  EXPECT_EQ(CellPicture(5, 24), ConsoleGlyph('l'));
  EXPECT_EQ(CellPicture(80, 23), ConsoleGlyph('y'));
  EXPECT_EQ(CellPicture(5, 25), ConsoleGlyph(' '));
  EXPECT_EQ(platform::ConsoleRow(), 25);
}

TEST(Console, ReadsALineWithEchoAndBackspace) {
  // The script types "abx", erases the x, types "c" and presses Enter; the result excludes the
  // Enter, the erased cell is left blank, and the cursor moves to the next row.
  testsupport::StartHeadless("type abx\nkey Backspace\ntype c\nkey Enter\n");
  platform::ConsoleGotoXY(10, 5);
  EXPECT_EQ(platform::ConsoleReadLine(), "abc");
  EXPECT_EQ(CellPicture(12, 5), ConsoleGlyph('c'));
  EXPECT_EQ(CellPicture(13, 5), ConsoleGlyph(' '));
  EXPECT_EQ(platform::ConsoleRow(), 6);
}

TEST(Console, PlacingIsClampedToTheScreen) {
  testsupport::StartHeadless("");
  // Column 0 is raised to 1 and row 99 lowered to 25.
  platform::ConsoleGotoXY(0, 99);
  EXPECT_EQ(platform::ConsoleColumn(), 1);
  EXPECT_EQ(platform::ConsoleRow(), 25);
}

}  // namespace
