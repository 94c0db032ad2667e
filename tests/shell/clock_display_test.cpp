/*
 * Tests that ShowClock draws the time on a twelve-hour clock. ExpectedClock rebuilds the box from
 * drawing primitives on a reset screen and captures the same region. FirstDifference compares the
 * two captures. TwoDigitText is checked on its own.
 */
#include "shell/clock_display.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/display/graphics.h"
#include "platform/runtime/clock.h"
#include "shell/screen_checks.h"
#include "support/glyphs.h"
#include "support/headless_session.h"
#include "ui/primitives.h"

namespace {

using test_support::ScreenPicture;

// The clock box and its shadow.
std::string ClockPicture() { return ScreenPicture(245, 140, 156, 46); }

// The box as it must look: each text in the stroked font at size 6, drawn twice one pixel
// apart; the colon once.
std::string ExpectedClock(const std::string& hour, const std::string& minute,
                          const std::string& suffix) {
  // Resetting gives the expected picture the same blank screen that the shown one started from.
  platform::ResetGraphics();
  // The first panel is the shadow, five pixels right of and below the box. The capture region runs
  // from 245 to 400 across (156 pixels) and from 140 to 185 down (46 pixels).
  ui::FillPanel(250, 145, 400, 185, 0, 0, ui::kSolidFill);
  ui::FillPanel(245, 140, 395, 180, 4, 4, ui::kSolidFill);
  ui::FillPanel(260, 150, 380, 170, 7, 7, ui::kSolidFill);
  platform::SetColor(0);
  platform::Rectangle(260, 150, 380, 170);
  platform::SetTextStyle(platform::kStrokedFont, 6);
  for (int dx : {0, 1}) {
    platform::OutTextXY(290 + dx, 152, hour);
    platform::OutTextXY(320 + dx, 152, minute);
    platform::OutTextXY(340 + dx, 152, suffix);
  }
  // The colon sits two pixels higher than the numbers and is not doubled.
  platform::OutTextXY(313, 150, ":");
  return ClockPicture();
}

TEST(Clock, ShowsTheTimeOnATwelveHourClock) {
  struct Case {
    platform::TimeOfDay time;
    const char* hour;
    const char* minute;
    const char* suffix;
  };
  // Hour 0 shows as 12 AM, 12 as 12 PM and 13 as 01 PM. Seconds and hundredths never round up:
  // 23:59:59.99 still shows 11:59.
  const Case cases[] = {
      {{0, 5, 0, 0}, "12", "05", " AM"},     {{9, 0, 45, 0}, "09", "00", " AM"},
      {{12, 30, 0, 0}, "12", "30", " PM"},   {{13, 7, 0, 0}, "01", "07", " PM"},
      {{23, 59, 59, 99}, "11", "59", " PM"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.hour) + ":" + c.minute + c.suffix);
    // Each case starts its own headless session, so earlier drawing cannot leak into the capture.
    testsupport::StartHeadless("", {1993, 3, 5}, c.time);
    shell::ShowClock();
    const std::string shown = ClockPicture();
    // The text style is back to the 8 x 8 font at size 1.
    EXPECT_EQ(platform::TextWidth("AB"), 16);
    // FirstDifference returns an empty string when the two pictures match.
    EXPECT_EQ(shell_tests::FirstDifference(shown, ExpectedClock(c.hour, c.minute, c.suffix)), "");
  }
}

TEST(Clock, TwoDigitText) {
  EXPECT_EQ(shell::TwoDigitText(0), "00");
  EXPECT_EQ(shell::TwoDigitText(7), "07");
  EXPECT_EQ(shell::TwoDigitText(12), "12");
  // Values above 99 keep all their digits instead of being cut to two.
  EXPECT_EQ(shell::TwoDigitText(123), "123");
}

}  // namespace
