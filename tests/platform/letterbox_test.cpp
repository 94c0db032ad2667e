#include "platform/backends/letterbox.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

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

// Window sizes below 640 x 480, as their 4:3 views.
constexpr std::pair<int, int> kSmallViews[] = {{600, 450}, {480, 360}, {320, 240}, {200, 150}};

Framebuffer Drawn(const std::function<uint8_t(int x, int y)>& colourAt) {
  Framebuffer screen{};
  for (int y = 0; y < kScreenHeight; ++y) {
    for (int x = 0; x < kScreenWidth; ++x) screen[y * kScreenWidth + x] = colourAt(x, y);
  }
  return screen;
}

uint32_t Red(uint32_t pixel) { return (pixel >> 16) & 0xFF; }

TEST(LetterboxTest, AShrunkScreenAveragesInsteadOfDroppingPixels) {
  for (const auto& [width, height] : kSmallViews) {
    SCOPED_TRACE(testing::Message() << width << "x" << height);
    const auto one = ShrinkScreen(Drawn([](int, int) { return 9; }), width, height);
    ASSERT_EQ(one.size(), static_cast<size_t>(width * height));
    EXPECT_TRUE(std::all_of(one.begin(), one.end(), [](uint32_t p) { return p == 0xFF5555FF; }))
        << "one colour stays exactly that colour";
    // Stripes one pixel wide, across and (where the view is shorter than the screen) down:
    // picked pixels would give whole black or white lines; averaged, every pixel is a grey.
    std::vector<Framebuffer> stripes = {Drawn([](int x, int) { return x % 2 ? 15 : 0; })};
    if (height < kScreenHeight) stripes.push_back(Drawn([](int, int y) { return y % 2 ? 15 : 0; }));
    for (const Framebuffer& striped : stripes) {
      for (const uint32_t pixel : ShrinkScreen(striped, width, height)) {
        ASSERT_GT(Red(pixel), 0u);
        ASSERT_LT(Red(pixel), 255u);
      }
    }
  }
  const auto half = ShrinkScreen(Drawn([](int x, int) { return x % 2 ? 15 : 0; }), 320, 240);
  EXPECT_TRUE(std::all_of(half.begin(), half.end(), [](uint32_t p) { return p == 0xFF808080; }))
      << "two columns into one: the even mix of white and black";
}

TEST(LetterboxTest, AShrunkScreenKeepsEveryLineOnePixelThin) {
  for (const auto& [width, height] : kSmallViews) {
    for (const int at : {0, 1, 2, 3, 4, 175, 321, 348, 349}) {
      SCOPED_TRACE(testing::Message() << width << "x" << height << " at " << at);
      const auto column =
          ShrinkScreen(Drawn([at](int x, int) { return x == at ? 15 : 0; }), width, height);
      const auto row =
          ShrinkScreen(Drawn([at](int, int y) { return y == at ? 15 : 0; }), width, height);
      // The light of the line, all of it, lands somewhere: up to the rounding of each pixel lit.
      for (const auto& [shrunk, light] :
           {std::pair(column, 255.0 * kScreenHeight), std::pair(row, 255.0 * kScreenWidth)}) {
        double sum = 0;
        int lit = 0;
        for (const uint32_t pixel : shrunk) {
          sum += Red(pixel);
          lit += Red(pixel) > 0;
        }
        const double area = double(kScreenWidth) * kScreenHeight / (width * height);
        EXPECT_NEAR(sum * area, light, 0.5 * area * lit);
      }
    }
  }
}

}  // namespace
}  // namespace platform
