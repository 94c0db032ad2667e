// Bar, PutImage, Line and bitmap text draw whole runs of pixels at a time; each case here is
// checked pixel by pixel against the plainest way of drawing the same thing, over the whole screen,
// so a run that starts, ends or is clipped one pixel off shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/display/fill_patterns.h"
#include "platform/display/font_data.h"
#include "platform/display/graphics.h"

namespace platform {
namespace {

constexpr uint8_t kBackground = 6;

bool OnScreen(long long x, long long y) {
  return x >= 0 && x < kScreenWidth && y >= 0 && y < kScreenHeight;
}

Framebuffer BackgroundScreen() {
  Framebuffer screen;
  screen.fill(kBackground);
  return screen;
}

// The first pixel where the drawn screen differs from the expected one, or "" when none does.
std::string FirstDifference(const Framebuffer& expected) {
  for (int y = 0; y < kScreenHeight; ++y) {
    for (int x = 0; x < kScreenWidth; ++x) {
      const int want = expected[y * kScreenWidth + x];
      if (GetPixel(x, y) != want) {
        return "at " + std::to_string(x) + "," + std::to_string(y) + ": " +
               std::to_string(GetPixel(x, y)) + " instead of " + std::to_string(want);
      }
    }
  }
  return "";
}

class DrawingReferenceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetGraphics();
    Pixels().fill(kBackground);
  }
};

TEST_F(DrawingReferenceTest, BarMatchesThePatternPixelByPixelAtEveryEdge) {
  struct Corners {
    int x1, y1, x2, y2;
  };
  const Corners bars[] = {
      {3, 1, 4, 2},          // inside one group of eight
      {5, 0, 21, 9},         // odd ends on both sides
      {1, 3, 8, 10},         // ends on the first pixel of a group
      {16, 4, 23, 12},       // exactly one group
      {9, 2, 6, 5},          // corners given right to left
      {-3, -2, 10, 5},       // off the top left
      {630, 340, 700, 400},  // off the bottom right
      {633, 0, 639, 17},     // up to the last column
      {-9, 100, 0, 101},     // only column 0
      {INT_MIN, 200, INT_MAX, 210},
  };
  constexpr uint8_t kFill = 13;
  for (int pattern = 0; pattern < kFillPatternCount; ++pattern) {
    for (const Corners& bar : bars) {
      Pixels().fill(kBackground);
      SetFillStyle(pattern, kFill);
      Bar(bar.x1, bar.y1, bar.x2, bar.y2);

      Framebuffer expected = BackgroundScreen();
      for (long long y = std::min(bar.y1, bar.y2); y <= std::max(bar.y1, bar.y2); ++y) {
        for (long long x = std::max(std::min(bar.x1, bar.x2), -1);
             x <= std::min(std::max(bar.x1, bar.x2), kScreenWidth); ++x) {
          if (!OnScreen(x, y)) continue;
          const bool set = (kFillPatterns[pattern][y % 8] & (0x80 >> (x % 8))) != 0;
          expected[y * kScreenWidth + x] = set ? kFill : 0;
        }
      }
      EXPECT_EQ(FirstDifference(expected), "") << "pattern " << pattern << ", bar " << bar.x1 << ","
                                               << bar.y1 << " " << bar.x2 << "," << bar.y2;
    }
  }
}

// An image of the given size with every plane byte different, the unused low bits included,
// cut to hold only `bytes` of it (header included) when bytes is smaller.
std::vector<uint8_t> MixedImage(int width, int height, size_t bytes) {
  const size_t planeBytes = (width + 7) / 8;
  std::vector<uint8_t> image = {
      static_cast<uint8_t>(width - 1), static_cast<uint8_t>((width - 1) >> 8),
      static_cast<uint8_t>(height - 1), static_cast<uint8_t>((height - 1) >> 8)};
  uint32_t seed = static_cast<uint32_t>(width * 131 + height);
  for (size_t i = 0; i < 4 * planeBytes * height; ++i) {
    seed = seed * 1664525 + 1013904223;
    image.push_back(static_cast<uint8_t>(seed >> 24));
  }
  if (bytes < image.size()) image.resize(bytes);
  return image;
}

TEST_F(DrawingReferenceTest, PutImageMatchesThePlanesPixelByPixelAtEveryEdge) {
  struct Case {
    int width, height;
    int x, y;
    size_t bytes;  // of the buffer handed over; SIZE_MAX for the whole image
  };
  const Case cases[] = {
      {1, 1, 0, 0, SIZE_MAX},
      {7, 3, 100, 50, SIZE_MAX},
      {8, 2, 101, 51, SIZE_MAX},
      {9, 4, 37, 20, SIZE_MAX},
      {23, 5, 3, 7, SIZE_MAX},
      {64, 3, 200, 100, SIZE_MAX},
      {23, 5, -5, -2, SIZE_MAX},
      {17, 6, -9, 10, SIZE_MAX},
      {17, 6, -16, 10, SIZE_MAX},
      {23, 5, 630, 347, SIZE_MAX},
      {30, 4, 625, -1, SIZE_MAX},
      {19, 9, -20, 345, SIZE_MAX},
      {9, 3, 635, 100, SIZE_MAX},
      {9, 3, 632, 100, SIZE_MAX},
      {700, 2, -30, 60, SIZE_MAX},
      {700, 2, -31, 60, SIZE_MAX},
      {23, 5, 10, 10, 4 + 12 * 2},       // two rows of five
      {23, 5, -3, 10, 4 + 12 * 3 + 11},  // three rows and one byte short of a fourth
      {9, 3, 50, 50, 4},
      {9, 3, 50, 50, 3},
  };
  for (const Case& c : cases) {
    const std::vector<uint8_t> image = MixedImage(c.width, c.height, c.bytes);
    Pixels().fill(kBackground);
    PutImage(c.x, c.y, image);

    Framebuffer expected = BackgroundScreen();
    const size_t planeBytes = (c.width + 7) / 8;
    for (int row = 0; row < c.height; ++row) {
      const size_t rowStart = 4 + row * 4 * planeBytes;
      if (rowStart + 4 * planeBytes > image.size()) break;
      for (int column = 0; column < c.width; ++column) {
        if (!OnScreen(c.x + column, c.y + row)) continue;
        int color = 0;
        for (size_t plane = 0; plane < 4; ++plane) {
          const uint8_t byte = image[rowStart + plane * planeBytes + column / 8];
          color = color << 1 | ((byte >> (7 - column % 8)) & 1);
        }
        expected[(c.y + row) * kScreenWidth + c.x + column] = static_cast<uint8_t>(color);
      }
    }
    EXPECT_EQ(FirstDifference(expected), "") << c.width << " x " << c.height << " at " << c.x << ","
                                             << c.y << ", " << image.size() << " bytes";
  }
}

TEST_F(DrawingReferenceTest, LineRoundsHalvesAwayFromItsStartAtAnyLength) {
  struct Segment {
    int x1, y1, x2, y2;
  };
  const Segment segments[] = {
      {0, 0, 2, 1},
      {10, 10, 14, 13},
      {300, 20, 100, 21},
      {5, 5, 6, 300},
      {639, 0, 0, 349},
      {-1000000000, 5, 1000000000, 7},
      {20, -999999999, 21, 999999999},
      {INT_MIN, INT_MIN, INT_MAX, INT_MAX},
      {INT_MAX, 0, INT_MIN, 349},
      {-700, 400, 700, -50},
  };
  constexpr uint8_t kInk = 10;
  SetColor(kInk);
  for (const Segment& s : segments) {
    Pixels().fill(kBackground);
    Line(s.x1, s.y1, s.x2, s.y2);

    // Along the longer axis from its smaller end, the offset across is round(step * rise / run)
    // with halves going up, computed exactly for every step on the screen.
    const long long dx = static_cast<long long>(s.x2) - s.x1;
    const long long dy = static_cast<long long>(s.y2) - s.y1;
    const bool xMajor = std::llabs(dx) >= std::llabs(dy);
    const bool startsAtFirst = xMajor ? dx >= 0 : dy >= 0;
    const long long major1 = startsAtFirst ? (xMajor ? s.x1 : s.y1) : (xMajor ? s.x2 : s.y2);
    const long long minor1 = startsAtFirst ? (xMajor ? s.y1 : s.x1) : (xMajor ? s.y2 : s.x2);
    const long long minor2 = startsAtFirst ? (xMajor ? s.y2 : s.x2) : (xMajor ? s.y1 : s.x1);
    const long long run = std::max(std::llabs(dx), std::llabs(dy));
    const long long rise = std::llabs(minor2 - minor1);
    Framebuffer expected = BackgroundScreen();
    for (long long major = 0; major < (xMajor ? kScreenWidth : kScreenHeight); ++major) {
      const long long step = major - major1;
      if (step < 0 || step > run) continue;
      const __int128 offset =
          run == 0 ? 0 : (__int128{2} * step * rise + run) / (__int128{2} * run);
      const long long minor = minor1 + (minor2 < minor1 ? -1 : 1) * static_cast<long long>(offset);
      const long long x = xMajor ? major : minor;
      const long long y = xMajor ? minor : major;
      if (OnScreen(x, y)) expected[y * kScreenWidth + x] = kInk;
    }
    EXPECT_EQ(FirstDifference(expected), "")
        << s.x1 << "," << s.y1 << " to " << s.x2 << "," << s.y2;
  }
}

// Every pixel a different colour from its neighbours, so text that paints what should show
// through, or shifts, shows.
Framebuffer MottledScreen() {
  Framebuffer screen;
  for (size_t i = 0; i < screen.size(); ++i) screen[i] = static_cast<uint8_t>(i * 7 % 16);
  return screen;
}

TEST_F(DrawingReferenceTest, BitmapTextMatchesTheFontPixelByPixelAtEveryEdge) {
  struct Text {
    int x, y, size;
    std::string text;
  };
  const Text texts[] = {
      {0, 0, 1, "Ab\x82"},         {5, 3, 1, "xyz"},       {-3, 10, 1, "Hi"},
      {628, 20, 1, "Wq"},          {630, 345, 1, "gM"},    {-8, -4, 1, "ab"},
      {100, 100, 2, "Tg"},         {-5, 340, 3, "Q"},      {637, 100, 2, "MM"},
      {INT_MAX - 5, 10, 1, "abc"}, {INT_MIN, 0, 1, "abc"},
  };
  constexpr uint8_t kInk = 12;
  SetColor(kInk);
  for (const Text& t : texts) {
    Pixels() = MottledScreen();
    SetTextStyle(kBitmapFont, t.size);
    OutTextXY(t.x, t.y, t.text);

    Framebuffer expected = MottledScreen();
    const int cell = 8 * t.size;
    for (size_t i = 0; i < t.text.size(); ++i) {
      const uint8_t* glyph = kFont8x8[static_cast<uint8_t>(t.text[i])];
      for (int row = 0; row < cell; ++row) {
        for (int column = 0; column < cell; ++column) {
          const long long x = t.x + static_cast<long long>(i) * cell + column;
          const long long y = static_cast<long long>(t.y) + row;
          if ((glyph[row / t.size] & (0x80 >> (column / t.size))) != 0 && OnScreen(x, y)) {
            expected[y * kScreenWidth + x] = kInk;
          }
        }
      }
    }
    EXPECT_EQ(FirstDifference(expected), "")
        << "\"" << t.text << "\" at " << t.x << "," << t.y << ", size " << t.size;
  }
}

}  // namespace
}  // namespace platform
