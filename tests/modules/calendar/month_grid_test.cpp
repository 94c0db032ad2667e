/*
 * Tests of the calendar's month view, drawn in a headless session and read back from
 * platform::Pixels(). DrawMonthFrame draws the date line, weekday header and shadow.
 * DrawMonthDays(0) draws day numbers and the appointment and planner marks from AppointmentKeys
 * and PlannerKeys. DrawMonthDays(1) draws the red frame around today's cell. Further tests cover
 * store::DateKey and MonthLength.
 */
#include "modules/calendar/month_grid.h"

#include <gtest/gtest.h>

#include <string>

#include "module_test_support.h"
#include "modules/calendar/calendar_date.h"
#include "modules/calendar/calendar_keys.h"
#include "platform/display/graphics.h"
#include "store/date_key.h"
#include "support/headless_session.h"

namespace calendar {
namespace {

using module_tests::AreaIs;
using module_tests::PixelAt;
using module_tests::TextShown;

constexpr int kPanel = 7;
constexpr int kRed = 4;
constexpr int kBlue = 1;

struct Cell {
  int x;
  int y;
};
// Cells are 48 pixels wide and 24 high, and the top-left one starts at (152, 120).
Cell CellOf(int column, int row) { return {152 + 48 * column, 120 + 24 * row}; }

// Pass 0 and then pass 1 draw the whole month for `date`, which also becomes the session's today.
void DrawMonth(platform::Date date) {
  testsupport::StartHeadless("", date);
  DrawMonthFrame();
  DrawMonthDays(0);
  DrawMonthDays(1);
}

struct MonthCase {
  platform::Date date;
  int firstColumn;  // weekday of the 1st, Sunday 0
  int days;
};

TEST(MonthGrid, DayNumbersFillTheCellsFromTheFirstWeekday) {
  const MonthCase cases[] = {
      {{1993, 3, 5}, 1, 31},   // from a Monday
      {{2015, 2, 10}, 0, 28},  // four full weeks: rows 0 to 3 only
      {{2000, 2, 29}, 2, 29},  // leap day of a century year
      {{2000, 1, 1}, 6, 31},   // from a Saturday: the 31st lies in row 5
      {{1993, 2, 1}, 1, 28},
  };
  for (const MonthCase& c : cases) {
    SCOPED_TRACE(store::DateKey(c.date));
    DrawMonth(c.date);
    const auto& screen = platform::Pixels();
    // All six rows of seven cells are checked. Day = index - firstColumn + 1, so for January 2000
    // (firstColumn 6) index 36 is day 31, in row 5, column 1.
    for (int index = 0; index < 42; ++index) {
      const Cell cell = CellOf(index % 7, index / 7);
      const int day = index - c.firstColumn + 1;
      SCOPED_TRACE("cell " + std::to_string(index));
      if (day >= 1 && day <= c.days) {
        EXPECT_TRUE(TextShown(screen, cell.x, cell.y, std::to_string(day), 0));
        // These two pixels lie on today's red frame; every other used cell shows the panel colour
        // there.
        EXPECT_EQ(PixelAt(screen, cell.x - 5, cell.y - 4), day == c.date.day ? kRed : kPanel);
        EXPECT_EQ(PixelAt(screen, cell.x - 4, cell.y + 17), day == c.date.day ? kRed : kPanel);
      } else {
        // Nothing at all inside an unused cell, its grid lines aside.
        EXPECT_TRUE(AreaIs(screen, cell.x - 5, cell.y - 4, cell.x + 41, cell.y + 18, kPanel));
      }
    }
  }
}

TEST(MonthGrid, TheThirtyFirstOfAMonthFromSaturdayIsDrawnAtY240) {
  DrawMonth({2000, 1, 31});
  // CellOf(1, 5) is (200, 240), and (195, 236) is that cell's frame corner, 5 left of and 4 above
  // it.
  EXPECT_TRUE(TextShown(platform::Pixels(), 200, 240, "31", 0));
  EXPECT_EQ(PixelAt(platform::Pixels(), 195, 236), kRed);
}

// Marks follow only keys of the shown month and year: "XXX", "4/5/93" and "3/5/94" mark nothing.
// "N" sits 22 pixels right of the number and "P" 9 pixels below "N".
TEST(MonthGrid, MarksShowAppointmentAbovePlannerPage) {
  testsupport::StartHeadless("", {1993, 3, 5});
  AppointmentKeys.Append("3/5/93");
  PlannerKeys.Append("XXX");
  PlannerKeys.Append("3/5/93");
  AppointmentKeys.Append("3/9/93");
  PlannerKeys.Append("3/17/93");
  // Keys of another month or year leave this one unmarked.
  AppointmentKeys.Append("4/5/93");
  PlannerKeys.Append("3/5/94");
  DrawMonthFrame();
  DrawMonthDays(0);
  const auto& screen = platform::Pixels();
  struct Expected {
    int day;
    bool appointment;
    bool planner;
  };
  for (const Expected& e : {Expected{5, true, true}, Expected{9, true, false},
                            Expected{17, false, true}, Expected{6, false, false}}) {
    SCOPED_TRACE(e.day);
    // With March starting in column 1, a day's cell index equals its number, e.g. the 17th is
    // column 3, row 2.
    const Cell cell = CellOf((e.day) % 7, e.day / 7);  // March 1993 starts on a Monday
    EXPECT_TRUE(TextShown(screen, cell.x, cell.y, std::to_string(e.day), 0));
    if (e.appointment) {
      EXPECT_TRUE(TextShown(screen, cell.x + 22, cell.y, "N", kBlue));
    } else {
      EXPECT_TRUE(AreaIs(screen, cell.x + 22, cell.y, cell.x + 29, cell.y + 7, kPanel));
    }
    if (e.planner) {
      EXPECT_TRUE(TextShown(screen, cell.x + 22, cell.y + 9, "P", kBlue));
    } else {
      EXPECT_TRUE(AreaIs(screen, cell.x + 22, cell.y + 9, cell.x + 29, cell.y + 16, kPanel));
    }
  }
}

TEST(MonthGrid, AKeyWithMoreThanTenCharactersNeverMatches) {
  testsupport::StartHeadless("", {1993, 3, 5});
  // Entries keep ten characters, so "3/5/93" followed by five more is not 3/5/93.
  AppointmentKeys.Append("3/5/93abcde");
  DrawMonthFrame();
  DrawMonthDays(0);
  // The 5th of March 1993 is column 5, row 0.
  const Cell cell = CellOf(5, 0);
  EXPECT_TRUE(AreaIs(platform::Pixels(), cell.x + 22, cell.y, cell.x + 29, cell.y + 7, kPanel));
}

TEST(MonthGrid, PassOneAloneMovesOnlyTheFrame) {
  DrawMonth({1993, 3, 5});
  // Added after pass 0, so only pass 1 runs before the check.
  AppointmentKeys.Append("3/12/93");
  ASSERT_TRUE(platform::SetDate({1993, 3, 12}));
  DrawMonthDays(1);
  const auto& screen = platform::Pixels();
  const Cell old = CellOf(5, 0);
  const Cell now = CellOf(5, 1);
  // The frame leaves the 5th and surrounds the 12th, whose number is already drawn from the
  // earlier pass 0.
  EXPECT_EQ(PixelAt(screen, old.x - 5, old.y - 4), kPanel);
  EXPECT_EQ(PixelAt(screen, now.x - 5, now.y - 4), kRed);
  EXPECT_EQ(PixelAt(screen, now.x + 41, now.y + 18), kRed);
  EXPECT_TRUE(TextShown(screen, now.x, now.y, "12", 0));
  // The mark of the key added since pass 0 waits for the next pass 0.
  EXPECT_TRUE(AreaIs(screen, now.x + 22, now.y, now.x + 29, now.y + 7, kPanel));
}

TEST(MonthGrid, FrameShowsTheDateLineAndWeekdayHeader) {
  DrawMonth({1993, 3, 3});
  const auto& screen = platform::Pixels();
  EXPECT_TRUE(TextShown(screen, 240, 80, "WENDESDAY", 0));
  EXPECT_TRUE(TextShown(screen, 320, 80, "MAR", 0));
  EXPECT_TRUE(TextShown(screen, 350, 80, "3", 0));
  EXPECT_TRUE(TextShown(screen, 370, 80, "1993", 0));
  // Colour 2 is expected on the date bar at (200, 72).
  EXPECT_EQ(PixelAt(screen, 200, 72), 2);  // the green date bar
  EXPECT_TRUE(TextShown(screen, 130, 100, "   SUN   MON   TUE   WED   THR   FRI   SAT", 0));
  // The shadow right of and below the panel.
  EXPECT_EQ(PixelAt(screen, 530, 200), 0);
  EXPECT_EQ(PixelAt(screen, 300, 295), 0);
}

TEST(DateKey, MonthDayAndTwoYearDigitsWithoutLeadingZeros) {
  const std::pair<platform::Date, const char*> cases[] = {
      {{1993, 3, 5}, "3/5/93"},     {{1993, 12, 25}, "12/25/93"}, {{2000, 1, 1}, "1/1/00"},
      {{2005, 7, 7}, "7/7/05"},     {{1995, 7, 7}, "7/7/95"},     {{2095, 7, 7}, "7/7/95"},
      {{1980, 10, 31}, "10/31/80"},
  };
  // Month and day carry no leading zero, while the year is always two digits. 2095 and 1995 both
  // give "95", and 2000 gives "00".
  for (const auto& [date, key] : cases) EXPECT_EQ(store::DateKey(date), key);
}

// A year divisible by 4 is a leap year, except a century year not divisible by 400: 2000 is leap,
// 2100 is not.
TEST(MonthLength, FebruaryFollowsTheGregorianLeapRule) {
  EXPECT_EQ(MonthLength(2, 1984), 29);
  EXPECT_EQ(MonthLength(2, 2000), 29);
  EXPECT_EQ(MonthLength(2, 1993), 28);
  EXPECT_EQ(MonthLength(2, 2001), 28);
  EXPECT_EQ(MonthLength(2, 2100), 28);
  EXPECT_EQ(MonthLength(4, 1993), 30);
  EXPECT_EQ(MonthLength(12, 1993), 31);
}

}  // namespace
}  // namespace calendar
