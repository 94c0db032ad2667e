#include "platform/backends/letterbox.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(LetterboxTest, PictureKeepsFourByThreeCentred) {
  struct Case {
    int width, height;
    ViewRect view;
  } cases[] = {
      {1280, 960, {0, 0, 1280, 960}},
      {1000, 480, {180, 0, 640, 480}},  // wide: bars left and right
      {640, 800, {0, 160, 640, 480}},   // tall: bars above and below
      {1920, 1080, {240, 0, 1440, 1080}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
    EXPECT_EQ(FitFourByThree(c.width, c.height), c.view);
  }
}

TEST(LetterboxTest, WindowPointsMapToScreenPixels) {
  const ViewRect wide{180, 0, 640, 480};
  struct Case {
    int x, y;
    ScreenPoint expected;
  } cases[] = {
      {180, 0, {0, 0}},        {819, 479, {639, 349}},
      {500, 240, {320, 175}},  {0, 100, {0, 72}},  // on the left bar: the picture's left edge
      {999, 100, {639, 72}},                       // on the right bar
      {500, -5, {320, 0}},                         // dragged above the window
      {500, 5000, {320, 349}},                     // and below it
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
    EXPECT_EQ(WindowToScreen(wide, c.x, c.y), c.expected);
  }
}

}  // namespace
}  // namespace platform
