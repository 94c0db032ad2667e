/*
 * End-to-end tests of the calendar's day planner. Each test writes a settings file, and sometimes
 * a starting HDAILY.dat, into a temporary data directory. It then runs the program on a key script
 * and compares the planner file byte for byte with records built by DayPlanBytes. Screenshots
 * taken mid-script are checked pixel by pixel for the planner title, the blue "P" day mark and the
 * delete prompt.
 */
#include <gtest/gtest.h>

#include <string>

#include "module_test_support.h"
#include "support/headless_session.h"

namespace {

using module_tests::DayPlanBytes;
using module_tests::kPageTextColor;
using module_tests::MarchX;
using module_tests::MarchY;
using module_tests::PageTitle;
using module_tests::PixelAt;
using module_tests::Records;
using module_tests::Screenshot;
using module_tests::ScreenshotLine;
using module_tests::TempDataDir;
using module_tests::TextShown;
using module_tests::WriteSettingsFile;
using testsupport::RunProgram;

// Colour numbers the screen checks expect: the "P" mark is drawn in kBlue, and an empty part of a
// day cell shows kPanel.
constexpr int kBlue = 1;
constexpr int kPanel = 7;

// The file starts absent, so the first page lands in record 0. After Alt+D and "y" that record
// keeps the key " " rather than being reused, so the pages for the 6th and 7th become records 1
// and 2.
TEST(CalendarPlanner, AltACreatesInTheFirstFreeRecordAndAltDBlanksForGood) {
  TempDataDir dir;
  WriteSettingsFile(dir);
  const std::string script =
      "key c\nkey Alt+A\n" + ScreenshotLine(dir, "planner.png") + "key Esc\n" +
      ScreenshotLine(dir, "marked.png") + "key Alt+D\n" + ScreenshotLine(dir, "prompt.png") +
      "key y\n" + ScreenshotLine(dir, "unmarked.png") +
      // The blanked record is not free: the next pages take record 1, then the end.
      "key Right\nkey Alt+A\nkey Esc\nkey Right\nkey Alt+A\nkey Esc\nkey Esc\nkey Esc\n";
  // ASSERT stops the test here if the run fails, so the file and screenshot checks only see a
  // finished run.
  ASSERT_EQ(RunProgram(dir, script), 0);
  EXPECT_EQ(dir.ReadFile("HDAILY.dat"),
            Records({DayPlanBytes(" "), DayPlanBytes("3/6/93"), DayPlanBytes("3/7/93")}));

  EXPECT_TRUE(TextShown(Screenshot(dir, "planner.png"), 250, 2, "  DAILY PLANNER", kPageTextColor));
  // The 5th of March 1993 is column 5, row 0, so its "P" starts 22 pixels right of and 9 below the
  // cell at (392, 120).
  EXPECT_TRUE(TextShown(Screenshot(dir, "marked.png"), MarchX(5) + 22, MarchY(5) + 9, "P", kBlue));
  EXPECT_TRUE(TextShown(Screenshot(dir, "prompt.png"), 180, 120,
                        "DO YOU WANT TO DELETE THIS PLANNER [Y/N] ?", 7));
  const auto unmarked = Screenshot(dir, "unmarked.png");
  // A pixel inside the former "P" glyph back at the panel colour shows the mark was erased after
  // deletion, while the day number in colour 0 stays.
  EXPECT_EQ(PixelAt(unmarked, MarchX(5) + 24, MarchY(5) + 12), kPanel);
  EXPECT_TRUE(TextShown(unmarked, MarchX(5), MarchY(5), "5", 0));
}

TEST(CalendarPlanner, AltAOnADayWithAPageOpensThatPage) {
  TempDataDir dir;
  WriteSettingsFile(dir);
  // Record 0's key "XXX" matches no date, so the page for the 5th is found only in record 1.
  dir.WriteFile("HDAILY.dat", Records({DayPlanBytes("XXX"), DayPlanBytes("3/5/93", {"morning"})}));
  ASSERT_EQ(RunProgram(dir, "key c\nkey Alt+A\nkey Enter\ntype !\nkey Enter\nkey Esc\nkey Esc\n"),
            0);
  // The typed "!" ends up in the first plan line of record 1 and no record is added, so Alt+A
  // opened the existing page instead of creating one.
  EXPECT_EQ(dir.ReadFile("HDAILY.dat"),
            Records({DayPlanBytes("XXX"), DayPlanBytes("3/5/93", {"morning!"})}));
}

TEST(CalendarPlanner, AltAAppendsWhenNoRecordIsFree) {
  TempDataDir dir;
  WriteSettingsFile(dir);
  // Record 1 holds a blanked page (key " "), which does not count as free, so the new page for the
  // 5th is appended as record 2.
  dir.WriteFile("HDAILY.dat", Records({DayPlanBytes("3/1/93"), DayPlanBytes(" ")}));
  ASSERT_EQ(RunProgram(dir, "key c\nkey Alt+A\nkey Enter\ntype new\nkey Enter\nkey Esc\nkey Esc\n"),
            0);
  EXPECT_EQ(dir.ReadFile("HDAILY.dat"),
            Records({DayPlanBytes("3/1/93"), DayPlanBytes(" "), DayPlanBytes("3/5/93", {"new"})}));
}

TEST(CalendarPlanner, SpaceOpensOnlyAnExistingPage) {
  TempDataDir dir;
  WriteSettingsFile(dir);
  dir.WriteFile("HDAILY.dat", Records({DayPlanBytes("XXX"), DayPlanBytes("3/5/93", {"morning"})}));
  const std::string script = "key c\nkey Space\n" + ScreenshotLine(dir, "page.png") +
                             "key Enter\ntype !\nkey Enter\nkey Esc\n"
                             // No page on the 6th: Space only redraws, and "a" then adds.
                             "key Right\nkey Space\nkey a\nkey Esc\nkey Esc\nkey Esc\n";
  ASSERT_EQ(RunProgram(dir, script), 0);
  EXPECT_EQ(dir.ReadFile("HDAILY.dat"),
            Records({DayPlanBytes("XXX"), DayPlanBytes("3/5/93", {"morning!"})}));
  // The "a" key on the 6th wrote to the appointment file, so the planner file above stays as the
  // Enter edit on the 5th left it.
  EXPECT_EQ(PageTitle(dir.ReadFile("HAPPOINT.dat"), 1), "3/6/93");
  EXPECT_TRUE(TextShown(Screenshot(dir, "page.png"), 104, 54, "morning", kPageTextColor));
}

TEST(CalendarPlanner, AltDAnsweredOtherwiseKeepsThePage) {
  TempDataDir dir;
  WriteSettingsFile(dir);
  // Alt+D answered "n", and a second Alt+D answered with Esc, must both leave the file
  // byte-identical to this.
  const auto before = Records({DayPlanBytes("XXX"), DayPlanBytes("3/5/93", {"morning"})});
  dir.WriteFile("HDAILY.dat", before);
  ASSERT_EQ(RunProgram(dir, "key c\nkey Alt+D\nkey n\nkey Alt+D\nkey Esc\nkey Esc\n"), 0);
  EXPECT_EQ(dir.ReadFile("HDAILY.dat"), before);
}

}  // namespace
