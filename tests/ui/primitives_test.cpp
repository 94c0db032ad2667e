#include "ui/primitives.h"

#include <gtest/gtest.h>

#include "platform/display/font_data.h"
#include "platform/display/graphics.h"
#include "support/glyphs.h"
#include "support/headless_session.h"

namespace {

using platform::GetPixel;
using test_support::ScreenPicture;

// The 8 x 8 glyph of ch as drawn in colour over background, as a picture.
std::string Glyph(uint8_t ch, int color, int background) {
  return test_support::GlyphPicture(platform::kFont8x8[ch], 8, color, background);
}

TEST(PushButton, HelpLabelBlackWithARedHotKey) {
  testsupport::StartHeadless("");
  ui::FillPanel(0, 0, 639, 349, 0, 1, ui::kSolidFill);
  ui::PushButton(100, 50, 160, 63, 0, 7, "Help");
  // Light grey shows at the top-left edge, black at the bottom-right.
  EXPECT_EQ(GetPixel(99, 49), 7);
  EXPECT_EQ(GetPixel(162, 65), 0);
  // Outlines: dark grey on the face's border, black one pixel further out and over the top-left.
  EXPECT_EQ(GetPixel(100, 50), 0);
  EXPECT_EQ(GetPixel(160, 58), 8);
  EXPECT_EQ(GetPixel(161, 58), 8);
  EXPECT_EQ(GetPixel(130, 63), 8);
  EXPECT_EQ(GetPixel(130, 64), 8);
  EXPECT_EQ(GetPixel(130, 65), 0);
  EXPECT_EQ(GetPixel(162, 58), 0);
  EXPECT_EQ(GetPixel(163, 58), 1);
  EXPECT_EQ(ScreenPicture(105, 54, 8, 8), Glyph('H', 4, 7));
  EXPECT_EQ(ScreenPicture(113, 54, 8, 8), Glyph('e', 0, 7));
  EXPECT_EQ(ScreenPicture(129, 54, 8, 8), Glyph('p', 0, 7));
  EXPECT_EQ(platform::GetColor(), 4);
}

TEST(ArrowButtons, DrawAtTheirPlacesAndIgnoreOtherKinds) {
  testsupport::StartHeadless("");
  ui::ArrowButton(10, 10, 0);
  EXPECT_EQ(GetPixel(10, 10), 2);
  EXPECT_EQ(GetPixel(45, 25), 2);
  EXPECT_EQ(GetPixel(33, 14), 0);  // the forward arrow's stem at x + 23
  ui::ShadowArrowButton(100, 100, 1);
  EXPECT_EQ(GetPixel(117, 104), 7);
  EXPECT_EQ(GetPixel(113, 105), 0);  // stem at x + 13
  EXPECT_EQ(GetPixel(122, 110), 0);  // shadow at x + 22
  ui::TriangleButton(200, 200, 0);
  EXPECT_EQ(GetPixel(210, 218), 0);  // the down triangle's tip
  EXPECT_EQ(GetPixel(205, 212), 7);
  EXPECT_EQ(GetPixel(223, 215), 0);
  EXPECT_EQ(platform::GetColor(), 0);

  auto before = platform::Pixels();
  for (int kind : {-1, 2, 7}) {
    ui::ArrowButton(300, 300, kind);
    ui::ShadowArrowButton(300, 300, kind);
    ui::TriangleButton(300, 300, kind);
  }
  EXPECT_EQ(platform::Pixels(), before);
}

}  // namespace
