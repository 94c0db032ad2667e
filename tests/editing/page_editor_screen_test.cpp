/*
 * Checks the pixels EditPage leaves on the headless screen for the note page geometry: text cells,
 * the glyph of code 6, the EDIT and INS indicators and the underline cursor. Each test sets the
 * script, loads the body with LoadLines, and either draws it first with RedrawPageText or lets the
 * editor draw. Pictures of colour digits built from CellPicture are compared with the live screen
 * or with the frames recorded at each key wait. The area is 54 columns of 9-pixel cells by 18
 * lines of 12 pixel rows, a cell taking the top 10 rows of its line.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "editing/page_editor.h"
#include "editing_fixture.h"
#include "platform/display/font_data.h"
#include "platform/display/graphics.h"
#include "store/record_file.h"
#include "support/glyphs.h"

namespace editing {
namespace {

using editing_test::CellPicture;
using editing_test::kMenuBarColor;
using editing_test::kPageColor;
using editing_test::kPageTextColor;
using editing_test::Paste;
using editing_test::Press;
using editing_test::Sample;
using editing_test::StartEditing;
using editing_test::StartRecording;
using test_support::ColorDigit;
using test_support::ScreenPicture;

// Geometry in cells; at 9 x 12 pixels per cell the area's corner is pixel (72, 72).
constexpr int kLeft = 8;
constexpr int kTop = 6;
constexpr int kWidth = 55;
constexpr int kLines = 18;
// A line holds width - 1 = 54 characters, which is also the distance between lines in the body.
constexpr int kLineLength = kWidth - 1;

// Clears the whole page, then puts each text at the start of its line; position 0 is not text, so
// line L starts at L * 54 + 1, and whatever is not given stays code 0.
void LoadLines(std::initializer_list<std::string> lines) {
  store::CurrentPage = {};
  int line = 0;
  for (const std::string& text : lines) {
    std::copy(text.begin(), text.end(), store::CurrentPage.body + line * kLineLength + 1);
    ++line;
  }
}

// The whole text area as it should look: every cell from the body on the page colour, the two pixel
// rows between lines untouched (black). hideCodeSix: cells of code 6 stay blank.
std::string ExpectedArea(bool hideCodeSix) {
  std::string picture;
  for (int y = 0; y < kLines * 12; ++y) picture += std::string(kLineLength * 9, '0') + '\n';
  for (int line = 0; line < kLines; ++line) {
    for (int column = 0; column < kLineLength; ++column) {
      uint8_t ch = store::CurrentPage.body[line * kLineLength + column + 1];
      if (hideCodeSix && ch == 6) ch = ' ';
      Paste(picture, CellPicture(ch, kPageTextColor, kPageColor, 9, 10), column * 9, line * 12);
    }
  }
  return picture;
}

std::string ActualArea() {
  return ScreenPicture(kLeft * 9, kTop * 12, kLineLength * 9, kLines * 12);
}

// The cursor left behind by ESC: a light grey line under the cell of (column, line).
void PasteExitCursor(std::string& picture, int column, int line) {
  // column counts from 1 and line from 0; the line lies on pixel row 8 of the cell and is 10
  // pixels long.
  Paste(picture, std::string(10, ColorDigit(7)) + '\n', (column - 1) * 9, line * 12 + 8);
}

void RunNotePage() { EditPage(kLeft, kTop, kWidth, 17, 0); }

TEST(EditPageScreen, CellsShowTheBodyAfterTypingAndLineOperations) {
  // Split, join, Del on the last column, Ctrl+Y and typing; ends on line 2, column 4.
  StartEditing(Press("Right", 5) + Press("Enter") + Press("Backspace") + Press("Down", 2) +
               Press("Right", 60) + Press("Left") + Press("Del") + Press("Down") + Press("Ctrl+Y") +
               "type xyz\n" + Press("Up"));
  LoadLines({"hello world", Sample(54), "clear me", "below"});
  RedrawPageText(kLeft, kTop, kWidth, 17, 0);

  RunNotePage();

  EXPECT_EQ(store::CurrentPage.body[3 * kLineLength], ' ') << "Del on the last column";
  // Built from the body the editor left, so the screen is checked against the edited body rather
  // than a fixed text.
  std::string expected = ExpectedArea(false);
  PasteExitCursor(expected, 4, 2);
  EXPECT_EQ(ActualArea(), expected);
}

TEST(EditPageScreen, CodeSixIsDrawnWhileTypingAndBlankAfterAWholePageRedraw) {
  const uint8_t* spade = platform::kFont8x8[6];
  // The glyph of code 6 must have ink, or a drawn cell could not be told from a blank one.
  ASSERT_TRUE(std::any_of(spade, spade + 8, [](uint8_t row) { return row != 0; }));
  const int x = kLeft * 9;
  const int y = (kTop + 1) * 12;

  StartEditing(Press("Down") + Press("Ctrl+F"));
  LoadLines({"", "", ""});
  RunNotePage();
  EXPECT_EQ(ScreenPicture(x, y, 9, 8), CellPicture(6, kPageTextColor, kPageColor, 9, 8));

  StartEditing(Press("Down") + Press("Ctrl+F") + Press("Up") + Press("Ctrl+I") + Press("Ctrl+D"));
  LoadLines({"", "", ""});
  RunNotePage();
  EXPECT_EQ(store::CurrentPage.body[kLineLength + 1], 6);
  EXPECT_EQ(ScreenPicture(x, y, 9, 8), CellPicture(' ', kPageTextColor, kPageColor, 9, 8));
  std::string expected = ExpectedArea(true);
  PasteExitCursor(expected, 2, 0);
  EXPECT_EQ(ActualArea(), expected);
}

// Same picture format as ScreenPicture, read from a recorded frame instead of the live screen.
std::string ScreenPictureOf(const platform::Framebuffer& frame, int x, int y, int width,
                            int height) {
  std::string picture;
  for (int row = y; row < y + height; ++row) {
    for (int column = x; column < x + width; ++column) {
      picture += ColorDigit(frame[row * platform::kScreenWidth + column]);
    }
    picture += '\n';
  }
  return picture;
}

// An indicator's text as it must appear: blue on the light grey face.
std::string IndicatorText(const std::string& text) {
  // Each character is an 8 x 8 cell in blue (1) on light grey (7), placed side by side without
  // gaps.
  std::string picture;
  for (int row = 0; row < 8; ++row) picture += std::string(text.size() * 8, '0') + '\n';
  for (size_t i = 0; i < text.size(); ++i) {
    Paste(picture, CellPicture(static_cast<uint8_t>(text[i]), 1, 7, 8, 8), static_cast<int>(i) * 8,
          0);
  }
  return picture;
}

std::string Filled(int width, int height, int color) {
  std::string picture;
  for (int row = 0; row < height; ++row) picture += std::string(width, ColorDigit(color)) + '\n';
  return picture;
}

TEST(EditPageScreen, IndicatorsShowVanishWithInsAndAreRemovedOnEsc) {
  // Each Ins toggles insert mode, so the frames show the indicators at entry and after every
  // toggle.
  auto frames = StartRecording(Press("Ins") + Press("Ins") + Press("Ins"));
  LoadLines({});
  RunNotePage();
  ASSERT_EQ(frames->size(), 4u);  // three keys, then the end of the script

  const std::string edit = IndicatorText("EDIT");
  const std::string ins = IndicatorText("INS");
  const platform::Framebuffer& atEntry = (*frames)[0];
  // With insert mode on at entry, EDIT is at pixel (505, 20) and INS at (565, 20).
  EXPECT_EQ(ScreenPictureOf(atEntry, 505, 20, 32, 8), edit);
  EXPECT_EQ(ScreenPictureOf(atEntry, 565, 20, 24, 8), ins);

  const platform::Framebuffer& insOff = (*frames)[1];
  EXPECT_EQ(ScreenPictureOf(insOff, 505, 20, 32, 8), edit);
  // With insert mode off, the whole INS box, 51 x 20 pixels from (558, 15), is menu bar colour.
  EXPECT_EQ(ScreenPictureOf(insOff, 558, 15, 51, 20), Filled(51, 20, kMenuBarColor));

  EXPECT_EQ(ScreenPictureOf((*frames)[2], 565, 20, 24, 8), ins);
  EXPECT_EQ(ScreenPictureOf((*frames)[3], 558, 15, 51, 20), Filled(51, 20, kMenuBarColor));

  // After ESC both boxes are menu bar colour again and the drawing colour is left at 0.
  EXPECT_EQ(ScreenPicture(498, 15, 48, 20), Filled(48, 20, kMenuBarColor));
  EXPECT_EQ(ScreenPicture(558, 15, 48, 20), Filled(48, 20, kMenuBarColor));
  EXPECT_EQ(platform::GetColor(), 0);
}

TEST(EditPageScreen, CursorIsAnUnderlineInTheTextColourThatFollowsTheKeys) {
  auto frames = StartRecording(Press("Right") + Press("Down"));
  LoadLines({"ab", "cd"});
  RedrawPageText(kLeft, kTop, kWidth, 17, 0);
  RunNotePage();
  ASSERT_EQ(frames->size(), 3u);

  auto underline = [](const platform::Framebuffer& frame, int column, int line) {
    // The underline of (column, line) starts at the cell's left pixel on its pixel row 8.
    return ScreenPictureOf(frame, (kLeft + column - 1) * 9, (kTop + line) * 12 + 8, 10, 1);
  };
  const std::string drawn = std::string(10, ColorDigit(kPageTextColor)) + '\n';
  // The underline runs one pixel into the next cell, where the page colour shows again.
  const std::string erased = std::string(10, ColorDigit(kPageColor)) + '\n';
  EXPECT_EQ(underline((*frames)[0], 1, 0), drawn);
  EXPECT_EQ(underline((*frames)[1], 2, 0), drawn);
  // Only 9 pixels are compared, because the tenth lies under the new underline in cell 2.
  EXPECT_EQ(underline((*frames)[1], 1, 0).substr(0, 9), erased.substr(0, 9));
  EXPECT_EQ(underline((*frames)[2], 2, 1), drawn);
  // After moving down, the old underline is erased along all 10 of its pixels.
  EXPECT_EQ(underline((*frames)[2], 2, 0), erased);
}

}  // namespace
}  // namespace editing
