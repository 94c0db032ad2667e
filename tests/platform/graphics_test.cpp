/*
 * Tests the 640 by 350 sixteen-colour drawing layer by drawing through its calls and then
 * inspecting the framebuffer. The fixture's ResetGraphics gives every test a black screen and the
 * start styles. Results are checked in three ways: counting a colour across Pixels(), taking the
 * bounding box of pixels that differ from a background, or comparing ScreenPicture strings, which
 * hold one hex digit per pixel in rows ending in a newline. The named colour constants are the
 * palette indices that these pictures and counts use.
 */
#include "platform/display/graphics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/display/font_data.h"
#include "support/glyphs.h"

namespace platform {
namespace {

using test_support::CropPicture;
using test_support::GlyphPicture;
using test_support::ScreenPicture;

constexpr int kBlack = 0;
constexpr int kBlue = 1;
constexpr int kRed = 4;
constexpr int kLightGrey = 7;
constexpr int kYellow = 14;
constexpr int kWhite = 15;

// Counts whole-screen entries, so a screen of one colour gives 640 times 350, which is 224000.
int CountColor(int color) {
  return static_cast<int>(std::count(Pixels().begin(), Pixels().end(), color));
}

// Starts inverted so that the first pixel sets all four sides, and a box that met no pixel reports
// Empty.
struct Box {
  int left = INT_MAX;
  int top = INT_MAX;
  int right = INT_MIN;
  int bottom = INT_MIN;
  bool Empty() const { return left > right; }
};

// The smallest box around every pixel that is not the given background colour.
Box InkBounds(int background) {
  Box box;
  for (int y = 0; y < kScreenHeight; ++y) {
    for (int x = 0; x < kScreenWidth; ++x) {
      if (GetPixel(x, y) == background) continue;
      // Each non-background pixel widens the box to include it.
      box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x),
             std::max(box.bottom, y)};
    }
  }
  return box;
}

// Pattern 1 is the solid fill. This also changes the current fill style, so tests that draw a Bar
// after it set their own style first.
void FillScreen(int color) {
  SetFillStyle(1, color);
  Bar(0, 0, kScreenWidth - 1, kScreenHeight - 1);
}

class GraphicsTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetGraphics(); }
};

TEST_F(GraphicsTest, ResetClearsTheScreenAndRestoresTheStartStyles) {
  SetColor(kRed);
  SetFillStyle(3, kBlue);
  SetTextStyle(kStrokedFont, 6);
  PutPixel(5, 5, kYellow);

  // After reset the screen is all black and the colour is white. The bitmap font is at size 1, so
  // "ab" is 16 pixels wide, and the fill is solid white, so an 8 by 8 bar makes 64 white pixels.
  ResetGraphics();

  EXPECT_EQ(CountColor(kBlack), kScreenWidth * kScreenHeight);
  EXPECT_EQ(GetColor(), kWhite);
  EXPECT_EQ(TextWidth("ab"), 16);
  Bar(0, 0, 7, 7);
  EXPECT_EQ(CountColor(kWhite), 64) << "solid white fill";
}

TEST_F(GraphicsTest, PixelsOffTheScreenAreIgnoredAndReadAsBlack) {
  // Includes points just past each edge and far-off extremes; none of them may write a pixel or
  // read as anything but black.
  const std::pair<int, int> outside[] = {{-1, 0},   {kScreenWidth, 0}, {0, -1}, {0, kScreenHeight},
                                         {720, 10}, {INT_MIN, INT_MAX}};
  for (auto [x, y] : outside) {
    PutPixel(x, y, kWhite);
    EXPECT_EQ(GetPixel(x, y), kBlack) << x << "," << y;
  }
  EXPECT_EQ(CountColor(kBlack), kScreenWidth * kScreenHeight);

  PutPixel(kScreenWidth - 1, kScreenHeight - 1, kYellow);
  EXPECT_EQ(GetPixel(kScreenWidth - 1, kScreenHeight - 1), kYellow);
  // The bottom-right pixel is the last framebuffer entry because the buffer is laid out row by
  // row, at index y times width plus x.
  EXPECT_EQ(Pixels().back(), kYellow);
}

TEST_F(GraphicsTest, BarFillsBothCornersInAnyOrderAndIsClipped) {
  struct Case {
    int x1, y1, x2, y2;
    int left, top, right, bottom;  // expected filled area, inclusive
  };
  // Swapped corners give the same box, and edges past the screen are cut to 0 or to 639 and 349.
  // For example, 600,340 to 720,360 fills 40 by 10 pixels.
  const Case cases[] = {
      {3, 2, 12, 7, 3, 2, 12, 7},   {12, 7, 3, 2, 3, 2, 12, 7},
      {5, 5, 5, 5, 5, 5, 5, 5},     {600, 340, 720, 360, 600, 340, 639, 349},
      {-50, -50, 5, 5, 0, 0, 5, 5}, {INT_MIN, INT_MIN, INT_MAX, INT_MAX, 0, 0, 639, 349},
  };
  for (const Case& c : cases) {
    ResetGraphics();
    SetFillStyle(1, kYellow);
    Bar(c.x1, c.y1, c.x2, c.y2);
    const Box ink = InkBounds(kBlack);
    EXPECT_EQ(ink.left, c.left);
    EXPECT_EQ(ink.top, c.top);
    EXPECT_EQ(ink.right, c.right);
    EXPECT_EQ(ink.bottom, c.bottom);
    // Equal counts show the bar is solid, with no gaps inside the box and nothing outside it.
    EXPECT_EQ(CountColor(kYellow), (c.right - c.left + 1) * (c.bottom - c.top + 1))
        << c.x1 << "," << c.y1 << " " << c.x2 << "," << c.y2;
  }

  ResetGraphics();
  // Reset left a solid white fill, so any pixel these off-screen bars wrongly drew would lower the
  // black count.
  Bar(700, 0, 720, 10);
  Bar(0, -20, 10, -1);
  EXPECT_EQ(CountColor(kBlack), kScreenWidth * kScreenHeight) << "bars wholly off the screen";
}

TEST_F(GraphicsTest, FillPatternsFollowScreenCoordinates) {
  struct Probe {
    int pattern;
    int x, y;
    bool set;
  };
  // Each probe gives whether a pattern's bit at screen x, y is set. Patterns repeat every 8
  // pixels, so pattern 2 gives the same result at y 9 as at y 1.
  const Probe probes[] = {
      {2, 5, 0, true},  {2, 5, 1, true},  {2, 5, 2, false},  {2, 5, 9, true},   {2, 5, 10, false},
      {3, 7, 0, true},  {3, 6, 0, false}, {3, 8, 7, true},   {3, 15, 8, true},  {3, 14, 8, false},
      {4, 2, 0, true},  {4, 3, 0, false}, {4, 7, 3, true},   {4, 4, 3, false},  {4, 0, 1, true},
      {5, 3, 0, true},  {5, 4, 0, false}, {5, 4, 4, true},   {5, 3, 4, false},  {5, 0, 7, true},
      {6, 0, 0, true},  {6, 1, 0, false}, {6, 2, 0, true},   {6, 7, 0, true},   {6, 6, 0, false},
      {7, 3, 0, true},  {7, 0, 1, true},  {7, 4, 1, true},   {7, 3, 1, false},  {7, 12, 9, true},
      {8, 0, 0, true},  {8, 7, 0, true},  {8, 3, 3, true},   {8, 4, 3, true},   {8, 1, 0, false},
      {9, 0, 0, true},  {9, 2, 0, false}, {9, 2, 1, true},   {9, 0, 1, false},  {9, 8, 8, true},
      {10, 0, 0, true}, {10, 4, 2, true}, {10, 1, 0, false}, {10, 0, 1, false}, {10, 12, 10, true},
      {11, 0, 0, true}, {11, 4, 0, true}, {11, 2, 2, true},  {11, 6, 2, true},  {11, 2, 0, false},
  };
  for (const Probe& p : probes) {
    // The grey background shows that a bar paints clear pattern bits black rather than leaving
    // what was beneath.
    FillScreen(kLightGrey);
    SetFillStyle(p.pattern, kBlue);
    // Starting the bar off the pattern's grid must not shift the pattern.
    Bar(std::max(0, p.x - 3), std::max(0, p.y - 5), p.x + 9, p.y + 9);
    EXPECT_EQ(GetPixel(p.x, p.y), p.set ? kBlue : kBlack)
        << "pattern " << p.pattern << " at " << p.x << "," << p.y;
  }
}

TEST_F(GraphicsTest, EmptyPatternFillsWithBlackWhateverTheColour) {
  FillScreen(kWhite);
  // Pattern 0 has no set bits, so the 10 by 10 bar turns 100 pixels black whatever the colour, and
  // the white border around it stays.
  SetFillStyle(0, kYellow);
  Bar(10, 10, 19, 19);
  EXPECT_EQ(ScreenPicture(9, 9, 3, 3), "fff\nf00\nf00\n");
  EXPECT_EQ(CountColor(kBlack), 100);
}

TEST_F(GraphicsTest, InvalidPatternKeepsThePreviousPatternAndColour) {
  SetFillStyle(3, kRed);
  // These values lie outside the patterns 0 to 11 that the probes use. Each call is ignored whole,
  // so the colour stays red as well.
  for (int invalid : {12, -1, 99}) SetFillStyle(invalid, kBlue);
  Bar(0, 0, 7, 7);
  EXPECT_EQ(CountColor(kBlue), 0);
  // Pattern 3 puts one pixel in each row of an 8 by 8 block, running from 7,0 to 0,7.
  EXPECT_EQ(CountColor(kRed), 8) << "one pixel per row of the light slash";
  EXPECT_EQ(GetPixel(7, 0), kRed);
  EXPECT_EQ(GetPixel(0, 7), kRed);
}

TEST_F(GraphicsTest, RectangleDrawsOnlyTheFourSidesAndIsClipped) {
  SetColor(kYellow);
  // Corners are given reversed. The rectangle is 11 by 6, so the top and bottom make 22 pixels and
  // the sides add 4 each between them, 30 in all.
  Rectangle(20, 15, 10, 10);
  EXPECT_EQ(CountColor(kYellow), 2 * 11 + 2 * 4);
  for (auto [x, y] : {std::pair{10, 10}, {20, 10}, {10, 15}, {20, 15}, {15, 10}, {10, 12}}) {
    EXPECT_EQ(GetPixel(x, y), kYellow) << x << "," << y;
  }
  EXPECT_EQ(GetPixel(15, 12), kBlack) << "inside stays untouched";

  ResetGraphics();
  SetColor(kRed);
  Rectangle(600, 300, 720, 360);
  // The top side runs from 600 to 639, which is 40 pixels, and the left side from 300 to 349,
  // which is 50; they share one corner, giving 89.
  EXPECT_EQ(CountColor(kRed), 40 + 50 - 1) << "only the top and left sides are on the screen";

  ResetGraphics();
  SetColor(kRed);
  Rectangle(-5, -5, 4, 4);
  // Only column 4 and row 4 from 0 to 4 remain, five pixels each with the corner 4,4 shared.
  EXPECT_EQ(CountColor(kRed), 5 + 5 - 1) << "only the bottom and right sides are on the screen";
}

TEST_F(GraphicsTest, LineCoversOnePixelPerStepNearTheExactLine) {
  struct Segment {
    int x1, y1, x2, y2;
  };
  const Segment segments[] = {
      {10, 10, 40, 10},   {40, 20, 10, 20},     {5, 5, 5, 30},    {0, 0, 9, 9}, {100, 50, 87, 60},
      {20, 100, 23, 140}, {300, 200, 200, 170}, {50, 70, 51, 71}, {7, 7, 7, 7}, {0, 0, 639, 349},
  };
  for (const Segment& s : segments) {
    // Each segment is drawn in both directions. The checks are that both ends are set, that
    // exactly one pixel is drawn per step along the longer axis, and that each pixel lies within
    // half a pixel of the ideal line. For example, 100,50 to 87,60 has dx -13 and dy 10, giving 14
    // pixels.
    for (bool reversed : {false, true}) {
      ResetGraphics();
      SetColor(kWhite);
      if (reversed) {
        Line(s.x2, s.y2, s.x1, s.y1);
      } else {
        Line(s.x1, s.y1, s.x2, s.y2);
      }
      const std::string where = std::to_string(s.x1) + "," + std::to_string(s.y1) + " to " +
                                std::to_string(s.x2) + "," + std::to_string(s.y2);
      EXPECT_EQ(GetPixel(s.x1, s.y1), kWhite) << where;
      EXPECT_EQ(GetPixel(s.x2, s.y2), kWhite) << where;
      const int dx = s.x2 - s.x1;
      const int dy = s.y2 - s.y1;
      const bool xMajor = std::abs(dx) >= std::abs(dy);
      const int steps = std::max(std::abs(dx), std::abs(dy));
      EXPECT_EQ(CountColor(kWhite), steps + 1) << where;
      for (int i = 0; i <= steps; ++i) {
        const double t = steps == 0 ? 0 : static_cast<double>(i) / steps;
        const double ideal = xMajor ? s.y1 + t * dy : s.x1 + t * dx;
        const int major = xMajor ? s.x1 + (dx < 0 ? -i : i) : s.y1 + (dy < 0 ? -i : i);
        int found = 0;
        // Scans the whole shorter axis at this step so that any second pixel in the same column or
        // row is also found.
        for (int minor = 0; minor < (xMajor ? kScreenHeight : kScreenWidth); ++minor) {
          if (GetPixel(xMajor ? major : minor, xMajor ? minor : major) != kWhite) continue;
          ++found;
          EXPECT_LE(std::abs(minor - ideal), 0.5) << where << " step " << i;
        }
        EXPECT_EQ(found, 1) << where << " step " << i;
      }
    }
  }
}

TEST_F(GraphicsTest, LineIsClippedEvenWithFarAwayEnds) {
  SetColor(kWhite);
  // Only row 0 from 0 to 639 is on the screen, which is 640 pixels.
  Line(INT_MIN, 0, INT_MAX, 0);
  EXPECT_EQ(CountColor(kWhite), kScreenWidth);

  ResetGraphics();
  SetColor(kWhite);
  // Along x equal to y only y 0 to 349 is visible, giving 350 pixels from 0,0 to 349,349.
  Line(-1000000000, -1000000000, 1000000000, 1000000000);
  EXPECT_EQ(CountColor(kWhite), kScreenHeight);
  EXPECT_EQ(GetPixel(0, 0), kWhite);
  EXPECT_EQ(GetPixel(349, 349), kWhite);

  ResetGraphics();
  SetColor(kWhite);
  Line(-10, 5, 720, 5);
  Line(100, -30, 100, 400);
  Line(700, 0, 720, 349);
  // Row 5 and column 100 share one pixel. The third line lies wholly right of the screen, so the
  // total is 640 plus 350 minus 1.
  EXPECT_EQ(CountColor(kWhite), kScreenWidth + kScreenHeight - 1);
}

TEST_F(GraphicsTest, BitmapTextMatchesTheFontTableOverAnUntouchedBackground) {
  FillScreen(kBlue);
  SetColor(kYellow);
  // Byte 130 must use its own glyph; the check on the next lines makes sure that glyph differs
  // from 'e', so a mix-up between them would show.
  OutTextXY(16, 20, "A\x82");
  EXPECT_EQ(ScreenPicture(16, 20, 8, 8), GlyphPicture(kFont8x8['A'], 8, kYellow, kBlue));
  EXPECT_EQ(ScreenPicture(24, 20, 8, 8), GlyphPicture(kFont8x8[130], 8, kYellow, kBlue))
      << "byte 130 is drawn from its own glyph";
  EXPECT_NE(GlyphPicture(kFont8x8[130], 8, 1, 0), GlyphPicture(kFont8x8['e'], 8, 1, 0));
  // Bitmap text adds ink only where glyph bits are set, so every other pixel stays blue.
  EXPECT_EQ(CountColor(kYellow) + CountColor(kBlue), kScreenWidth * kScreenHeight);
}

TEST_F(GraphicsTest, BitmapTextIsClippedAndScaled) {
  SetColor(kWhite);
  // At 636,346 only the glyph's top-left 4 by 4 corner is visible, and at -4,-4 only its
  // bottom-right corner.
  OutTextXY(636, 346, "M");
  OutTextXY(-4, -4, "M");
  const std::string full = GlyphPicture(kFont8x8['M'], 8, kWhite, kBlack);
  EXPECT_EQ(ScreenPicture(636, 346, 4, 4), CropPicture(full, 0, 0, 4, 4));
  EXPECT_EQ(ScreenPicture(0, 0, 4, 4), CropPicture(full, 4, 4, 4, 4));

  ResetGraphics();
  SetColor(kWhite);
  SetTextStyle(kBitmapFont, 2);
  // Size 2 doubles the 8-pixel cell to 16, so three characters are 48 pixels wide.
  EXPECT_EQ(TextWidth("abc"), 48);
  OutTextXY(100, 100, "T");
  for (int row = 0; row < 8; ++row) {
    for (int column = 0; column < 8; ++column) {
      const bool set = (kFont8x8['T'][row] & (0x80 >> column)) != 0;
      // Each font bit becomes a 2 by 2 block, and the probe reads the block's lower-right pixel.
      EXPECT_EQ(GetPixel(100 + 2 * column + 1, 100 + 2 * row + 1), set ? kWhite : kBlack);
    }
  }
}

TEST_F(GraphicsTest, StrokedTextAtSizeSixSitsWithCapitalsOnTheGivenTop) {
  SetTextStyle(kStrokedFont, 6);
  SetColor(kBlack);
  FillScreen(kLightGrey);
  OutTextXY(100, 100, "E");
  const Box e = InkBounds(kLightGrey);
  EXPECT_EQ(e.top, 100);
  // With stroked size 6, the capital E's ink covers rows 100 to 111.
  EXPECT_EQ(e.bottom, 111) << "capitals are about eleven pixels tall";
  EXPECT_EQ(CountColor(kBlack) + CountColor(kLightGrey), kScreenWidth * kScreenHeight)
      << "only the drawing colour is added";

  // Digits are 10 pixels wide at size 6.
  EXPECT_EQ(TextWidth("0"), 10);
  EXPECT_EQ(TextWidth("12"), 20);
  EXPECT_EQ(TextWidth("\x82"), TextWidth(" ")) << "a character the font lacks takes a space";
}

// The clock's layout: each text drawn twice, one pixel apart, in the box (260,150)-(380,170);
// whatever the time, the texts must stay in the box and clear of each other.
TEST_F(GraphicsTest, StrokedClockTextsFitTheBoxForEveryTime) {
  SetTextStyle(kStrokedFont, 6);
  SetColor(kBlack);
  // Draws the text twice, one pixel apart, on a fresh grey screen and widens the given bounds by
  // the ink found. The ASSERT inside only leaves the lambda.
  const auto ink = [](Box& bounds, const std::string& text, int x, int y) {
    FillScreen(kLightGrey);
    OutTextXY(x, y, text);
    OutTextXY(x + 1, y, text);
    const Box box = InkBounds(kLightGrey);
    ASSERT_FALSE(box.Empty()) << text;
    bounds = {std::min(bounds.left, box.left), std::min(bounds.top, box.top),
              std::max(bounds.right, box.right), std::max(bounds.bottom, box.bottom)};
  };
  Box hours;
  Box colon;
  Box minutes;
  Box suffixes;
  // Hours take 1 to 12 at x 290 and minutes 00 to 59 at x 320; each part's box collects every
  // value it can show.
  for (int n = 0; n < 60; ++n) {
    const std::string digits{static_cast<char>('0' + n / 10), static_cast<char>('0' + n % 10)};
    if (n >= 1 && n <= 12) ink(hours, digits, 290, 152);
    ink(minutes, digits, 320, 152);
  }
  ink(colon, ":", 313, 150);
  ink(suffixes, " AM", 340, 152);
  ink(suffixes, " PM", 340, 152);

  const Box parts[] = {hours, colon, minutes, suffixes};
  EXPECT_GT(hours.left, 260);
  EXPECT_LT(suffixes.right, 380);
  // Parts are listed left to right, and each must sit strictly inside rows 150 to 170 and end
  // before the next one starts.
  for (size_t i = 0; i < std::size(parts); ++i) {
    EXPECT_GT(parts[i].top, 150) << "part " << i;
    EXPECT_LT(parts[i].bottom, 170) << "part " << i;
    if (i > 0) {
      EXPECT_LT(parts[i - 1].right, parts[i].left) << "parts " << i - 1 << " and " << i;
    }
  }
}

TEST_F(GraphicsTest, PutImageDrawsAHandBuiltImageInCopyMode) {
  // 3 x 2 pixels: row 0 blue, light red, white; row 1 black, light grey, dark grey.
  // The unused low bits of each plane byte are set and must be ignored.
  const std::vector<uint8_t> image = {
      2,           0,           1,           0,            //
      0x60 | 0x1f, 0x60 | 0x1f, 0x20 | 0x1f, 0xa0 | 0x1f,  // intensity, red, green, blue
      0x20 | 0x1f, 0x40 | 0x1f, 0x40 | 0x1f, 0x40 | 0x1f,
  };
  // The border of colour 5 stays, showing that the image replaces only its own 3 by 2 area. In the
  // first row the first pixel takes the top bits 0,0,0,1 of the four planes, which is colour 1,
  // and the third pixel takes bit 5 of each, which is colour f.
  FillScreen(5);
  PutImage(100, 50, image);
  EXPECT_EQ(ScreenPicture(99, 49, 5, 4),
            "55555\n"
            "51cf5\n"
            "50785\n"
            "55555\n");

  ResetGraphics();
  // At 638,349 only the first two pixels of the image's first row fit, and row 348 stays black. At
  // -2,-1 only the image's row 1, column 2 pixel lands on 0,0.
  PutImage(638, 349, image);
  PutImage(-2, -1, image);
  EXPECT_EQ(ScreenPicture(638, 348, 2, 2), "00\n1c\n");
  EXPECT_EQ(ScreenPicture(0, 0, 2, 1), "80\n");
}

TEST_F(GraphicsTest, PutImageDrawsOnlyTheRowsTheBufferHolds) {
  // Header promises 9 x 5 (two bytes per plane), but only two full rows and half a row follow.
  std::vector<uint8_t> image = {8, 0, 4, 0};
  // The header 8 and 4 means 9 by 5 pixels with two bytes per plane, so a row is 8 bytes. Only the
  // first plane, the intensity bit, has bits set, over nine pixels, so each row draws colour 8 in
  // columns 10 to 18.
  for (int row = 0; row < 2; ++row) {
    for (int plane = 0; plane < 4; ++plane) {
      image.push_back(plane == 0 ? 0xff : 0x00);
      image.push_back(plane == 0 ? 0x80 : 0x00);
    }
  }
  image.insert(image.end(), {0xff, 0xff, 0xff, 0xff});
  FillScreen(kBlue);
  PutImage(10, 10, image);
  EXPECT_EQ(ScreenPicture(10, 10, 10, 3),
            "8888888881\n"
            "8888888881\n"
            "1111111111\n");

  // Buffers of 0 to 3 bytes are too short to hold a header.
  for (size_t size = 0; size < 4; ++size) {
    const std::vector<uint8_t> truncated(image.begin(), image.begin() + size);
    PutImage(0, 0, truncated);
  }
  // The header asks for width 65536 and height 1, but only two data bytes follow, far short of one
  // row. The 18 non-blue pixels are the two rows drawn above.
  const std::vector<uint8_t> widest = {0xff, 0xff, 0x00, 0x00, 0xff, 0xff};
  PutImage(0, 0, widest);
  EXPECT_EQ(CountColor(kBlue), kScreenWidth * kScreenHeight - 18)
      << "a header alone or a partial row draws nothing";
}

TEST_F(GraphicsTest, GetImageReadsBackWhatPutImageDraws) {
  for (int i = 0; i < 16; ++i) {
    SetFillStyle(1, i);
    // Sixteen one-pixel stripes, one in each colour and 15 rows tall, so the saved area holds
    // every colour.
    Bar(10 + i, 10, 10 + i, 24);
  }
  SetColor(kYellow);
  OutTextXY(12, 14, "Hi");
  const std::string before = ScreenPicture(10, 10, 20, 15);

  // Corners are given reversed, and the area is 20 by 15; 20 pixels need 3 bytes per plane, so the
  // size is 4 plus 15 rows times 4 planes times 3 bytes.
  const std::vector<uint8_t> image = GetImage(29, 24, 10, 10);
  ASSERT_EQ(image.size(), 4u + 15 * 4 * 3) << "20 px wide rows take three bytes per plane";
  EXPECT_EQ(std::vector<uint8_t>(image.begin(), image.begin() + 4),
            (std::vector<uint8_t>{19, 0, 14, 0}));

  ResetGraphics();
  PutImage(300, 200, image);
  EXPECT_EQ(ScreenPicture(300, 200, 20, 15), before);
  const Box ink = InkBounds(kBlack);
  EXPECT_GE(ink.left, 300);
  EXPECT_GE(ink.top, 200);
  EXPECT_LE(ink.right, 319);
  EXPECT_LE(ink.bottom, 214);
}

TEST_F(GraphicsTest, GetImageOffTheScreenReadsBlackAndPutsBackInPlace) {
  FillScreen(kRed);
  // The area reaches 10 pixels past the right and bottom edges, yet the image stays a full 20 by
  // 20.
  const std::vector<uint8_t> image = GetImage(630, 340, 649, 359);
  ASSERT_EQ(image.size(), 4u + 20 * 4 * 3);
  EXPECT_EQ(image[0], 19);
  EXPECT_EQ(image[2], 19);

  FillScreen(kBlue);
  // Put back where it was read, only the on-screen 10 by 10 part shows red, and the blue pixels
  // just above and left of it stay.
  PutImage(630, 340, image);
  std::string expected = "11111111111\n";
  for (int row = 0; row < 10; ++row) expected += "14444444444\n";
  EXPECT_EQ(ScreenPicture(629, 339, 11, 11), expected);

  PutImage(0, 0, image);
  EXPECT_EQ(GetPixel(9, 9), kRed);
  EXPECT_EQ(GetPixel(10, 0), kBlack) << "the part read off the screen comes back as black";
  EXPECT_EQ(GetPixel(19, 19), kBlack);
}

TEST_F(GraphicsTest, ConsoleGlyphIsOpaqueAndClipped) {
  FillScreen(kBlue);
  // Console glyphs paint background pixels too, so black replaces the blue under the clear bits;
  // byte 130 again uses its own glyph.
  DrawConsoleGlyph(80, 28, 'g', kLightGrey, kBlack);
  DrawConsoleGlyph(88, 28, 130, kLightGrey, kBlack);
  EXPECT_EQ(ScreenPicture(80, 28, 8, 14), GlyphPicture(kFont8x14['g'], 14, kLightGrey, kBlack));
  EXPECT_EQ(ScreenPicture(88, 28, 8, 14), GlyphPicture(kFont8x14[130], 14, kLightGrey, kBlack));

  // At the bottom-right corner only 4 columns and 7 rows of the glyph fit, and at -4,-7 only its
  // bottom-right part appears.
  DrawConsoleGlyph(636, 343, 'W', kYellow, kBlack);
  EXPECT_EQ(ScreenPicture(636, 343, 4, 7),
            CropPicture(GlyphPicture(kFont8x14['W'], 14, kYellow, kBlack), 0, 0, 4, 7));
  DrawConsoleGlyph(-4, -7, 'W', kYellow, kBlack);
  EXPECT_EQ(ScreenPicture(0, 0, 4, 7),
            CropPicture(GlyphPicture(kFont8x14['W'], 14, kYellow, kBlack), 4, 7, 4, 7));
}

}  // namespace
}  // namespace platform
