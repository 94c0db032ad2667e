/*
 * Draws a selection bar on a headless screen, moves it with SelectionBarDown and SelectionBarUp,
 * and checks the result pixel by pixel. Each test gets a fresh headless session from SetUp. It
 * fills the screen when the background colour matters, places the bar, and reads rows back through
 * FullRows, which scans a rectangle for rows that are wholly one colour.
 */
#include "editing/selection_bar.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/display/graphics.h"
#include "support/headless_session.h"

namespace editing {
namespace {

using platform::GetPixel;

void FillScreen(int color) {
  platform::SetFillStyle(1, color);
  platform::Bar(0, 0, platform::kScreenWidth - 1, platform::kScreenHeight - 1);
}

// Rows from top to bottom whose pixels from left to right all hold the colour.
std::vector<int> FullRows(int left, int right, int top, int bottom, int color) {
  std::vector<int> rows;
  for (int y = top; y <= bottom; ++y) {
    bool full = true;
    // The inner loop stops at the first pixel of another colour, so a row costs at most one miss.
    for (int x = left; x <= right && full; ++x) full = GetPixel(x, y) == color;
    if (full) rows.push_back(y);
  }
  return rows;
}

class SelectionBarTest : public ::testing::Test {
 protected:
  void SetUp() override { testsupport::StartHeadless(""); }
};

TEST_F(SelectionBarTest, StepsInOneColourLeaveAColumnOfTouchingBoxes) {
  constexpr int kDowns = 16;
  // The bar spans x 98 to 98 + 515 = 613 and starts at y 49. Because it draws and erases in the
  // same colour 1, every step leaves the old box standing, so 16 steps give 17 boxes whose edges
  // meet.
  PlaceSelectionBar(98, 49, 515, 1, 1, 16, 0);
  EXPECT_EQ(platform::GetColor(), 0);
  for (int i = 0; i < kDowns; ++i) SelectionBarDown();
  EXPECT_EQ(platform::GetColor(), 1);

  // n + 1 boxes share their edges: n + 2 ruled lines, 16 pixels apart.
  std::vector<int> expected;
  // The ruled rows are 49, 65, ..., up to 49 + 16 * 17 = 321.
  for (int i = 0; i <= kDowns + 1; ++i) expected.push_back(49 + 16 * i);
  EXPECT_EQ(FullRows(98, 613, 0, 349, 1), expected);
  for (int y = 49; y <= 49 + 16 * (kDowns + 1); ++y) {
    EXPECT_EQ(GetPixel(98, y), 1) << y;
    EXPECT_EQ(GetPixel(613, y), 1) << y;
    // The ruled rows are those where y % 16 == 1, since 49 % 16 == 1. They are full across, so
    // only the other rows must be empty in the middle.
    if (y % 16 != 1) {
      EXPECT_EQ(GetPixel(300, y), 0) << y;
    }
  }
  EXPECT_EQ(GetPixel(98, 48), 0);
  EXPECT_EQ(GetPixel(98, 49 + 16 * (kDowns + 1) + 1), 0);
}

TEST_F(SelectionBarTest, WithTheGapFlagABarOfHeight14Moves16Pixels) {
  FillScreen(7);
  PlaceSelectionBar(99, 50, 513, 4, 7, 14, 1);
  // With the gap flag the top moves from 50 to 66, which is 16 pixels, while the box stays 14 high
  // and spans rows 66 to 80.
  SelectionBarDown();
  EXPECT_EQ(FullRows(99, 612, 0, 349, 4), (std::vector<int>{66, 80}));
  EXPECT_EQ(GetPixel(99, 60), 7) << "the old place is erased";
  EXPECT_EQ(GetPixel(99, 70), 4);
  EXPECT_EQ(platform::GetColor(), 4);

  SelectionBarDown();
  SelectionBarUp();
  EXPECT_EQ(FullRows(99, 612, 0, 349, 4), (std::vector<int>{66, 80}));
  EXPECT_EQ(GetPixel(99, 90), 7);
}

TEST_F(SelectionBarTest, WithoutTheGapFlagTheStepIsTheHeight) {
  FillScreen(7);
  PlaceSelectionBar(44, 37, 581, 4, 7, 14, 0);
  SelectionBarDown();
  // Without the flag each step is 14, so two steps move the top from 37 to 37 + 28 = 65.
  SelectionBarDown();
  EXPECT_EQ(FullRows(44, 625, 0, 349, 4), (std::vector<int>{65, 79}));
  // Rows 37 to 64 cover both earlier places, edges included, which makes 28 rows back in colour 7.
  EXPECT_EQ(FullRows(44, 625, 37, 64, 7).size(), 28u) << "the places left are erased";
  SelectionBarUp();
  EXPECT_EQ(FullRows(44, 625, 0, 349, 4), (std::vector<int>{51, 65}));
}

}  // namespace
}  // namespace editing
