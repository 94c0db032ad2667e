/*
 * Tests the daily planner in two ways: whole program runs driven by scripts of key, type and click
 * lines with screenshots taken between steps, and direct calls into the planner's drawing
 * functions. Each run gets a fresh data directory with default settings and an HDAILY.dat whose
 * record 1 is dated 3/5/93, the page that "d" on the main screen opens as today's. The checks read
 * pixels at fixed positions: 17 rows 16 pixels apart, hour labels and AM/PM marks left of the text
 * at x 104, and a black bar marking the current row. Edits are checked by comparing the whole page
 * file byte for byte after the script ends.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "modules/calendar/module_test_support.h"
#include "modules/planner/planner.h"
#include "modules/planner/planner_screen.h"
#include "platform/display/graphics.h"
#include "store/io_error.h"
#include "support/headless_session.h"

namespace {

using module_tests::AreaIs;
using module_tests::DayPlanBytes;
using module_tests::kPageColor;
using module_tests::kPageTextColor;
using module_tests::PixelAt;
using module_tests::Records;
using module_tests::Screenshot;
using module_tests::ScreenshotLine;
using module_tests::TempDataDir;
using module_tests::TextShown;
using module_tests::WriteSettingsFile;
using testsupport::RunProgram;

// Text top of a page row. Row 0 gives 54, row 5 gives 134 and row 16 gives 310.
int RowY(int row) { return 54 + 16 * row; }

// Today's page in record 1, opened with "d" from the main screen.
void WriteTodaysPage(const TempDataDir& dir, std::vector<std::string> lines = {}) {
  // Record 0 holds a dummy date, so today's page is found only in record 1.
  dir.WriteFile("HDAILY.dat", Records({DayPlanBytes("XXX"), DayPlanBytes("3/5/93", lines)}));
}

// The same bytes WriteTodaysPage writes, used as the expected file after an edit.
std::vector<uint8_t> TodaysPage(std::vector<std::string> lines) {
  return Records({DayPlanBytes("XXX"), DayPlanBytes("3/5/93", std::move(lines))});
}

// Whether the black bar lies on row r of the page.
bool BarOn(const platform::Framebuffer& screen, int row) {
  // Both the top edge (50 + 16 * row) and the bottom edge (64 + 16 * row) must be black at x 300.
  // For row 0 that is y 50 and y 64, around text at y 54.
  return PixelAt(screen, 300, 50 + 16 * row) == 0 && PixelAt(screen, 300, 64 + 16 * row) == 0;
}

struct LabelCase {
  int startHour;
  std::vector<std::pair<int, std::string>> labels;  // row, label
  std::vector<std::pair<int, std::string>> halves;  // row, "AM" or "PM" drawn at x = 70
};

// The label on row r is the start hour plus r, wrapped only when the start hour is 12 or below.
// With start 6, row 7 is hour 13 and shows 1:00, and row 16 is hour 22 and shows 10:00.
TEST(DailyPlanner, HourLabelsCountFromTheStartHourOnATwelveHourClock) {
  const LabelCase cases[] = {
      {6,
       {{0, "6:00"}, {3, "9:00"}, {4, "10:00"}, {6, "12:00"}, {7, "1:00"}, {16, "10:00"}},
       {{0, "AM"}, {6, "PM"}}},
      {12,
       {{0, "12:00"}, {1, "1:00"}, {11, "11:00"}, {12, "12:00"}, {13, "1:00"}, {16, "4:00"}},
       {{0, "AM"}, {0, "PM"}, {12, "AM"}}},
      // Above 12 the hours are never wrapped.
      {14, {{0, "14:00"}, {16, "30:00"}}, {{0, "AM"}}},
  };
  for (const LabelCase& c : cases) {
    SCOPED_TRACE(c.startHour);
    TempDataDir dir;
    WriteSettingsFile(
        dir, [&](shell::Settings& s) { s.plannerStartHour = static_cast<int16_t>(c.startHour); });
    WriteTodaysPage(dir);
    ASSERT_EQ(
        RunProgram(dir, "key d\n" + ScreenshotLine(dir, "planner.png") + "key Esc\nkey Esc\n"), 0);
    const auto screen = Screenshot(dir, "planner.png");
    for (const auto& [row, label] : c.labels) {
      SCOPED_TRACE(label);
      // Labels are right-aligned. A four-character label at x 33 and a five-character one at x 25
      // both end at x 64, since 33 + 4 * 8 = 25 + 5 * 8 = 65.
      EXPECT_TRUE(TextShown(screen, label.size() == 4 ? 33 : 25, RowY(row), label, kPageTextColor));
    }
    // Any row that has no AM or PM mark must show only page colour where the mark would go.
    for (int row = 0; row < 17; ++row) {
      bool any = false;
      for (const auto& [halfRow, half] : c.halves) {
        if (halfRow != row) continue;
        any = true;
        EXPECT_TRUE(TextShown(screen, 70, RowY(row), half, kPageTextColor)) << row << half;
      }
      if (!any) {
        EXPECT_TRUE(AreaIs(screen, 70, RowY(row), 85, RowY(row) + 7, kPageColor)) << row;
      }
    }
  }
}

// The second line is empty, so row 1 shows no text. The bar is drawn only on row 0 when the page
// opens.
TEST(DailyPlanner, ScreenShowsTheKeyTheLinesAndTheBarOnRowZero) {
  TempDataDir dir;
  WriteSettingsFile(dir);
  const std::string longLine(65, 'L');
  WriteTodaysPage(dir, {"first", "", "third", longLine});
  ASSERT_EQ(RunProgram(dir, "key d\n" + ScreenshotLine(dir, "planner.png") + "key Esc\nkey Esc\n"),
            0);
  const auto screen = Screenshot(dir, "planner.png");
  EXPECT_TRUE(TextShown(screen, 250, 2, "  DAILY PLANNER", kPageTextColor));
  EXPECT_TRUE(TextShown(screen, 460, 2, "DATE :", kPageTextColor));
  EXPECT_TRUE(TextShown(screen, 520, 2, "3/5/93", kPageTextColor));
  EXPECT_TRUE(TextShown(screen, 70, 340, "VELMARO 2.0", kPageTextColor));
  EXPECT_TRUE(TextShown(screen, 15, 21, "H", 4));
  EXPECT_TRUE(TextShown(screen, 104, RowY(0), "first", kPageTextColor));
  EXPECT_TRUE(TextShown(screen, 104, RowY(2), "third", kPageTextColor));
  // A stored line longer than the input takes is shown whole.
  EXPECT_TRUE(TextShown(screen, 104 + 8 * 64, RowY(3), "L", kPageTextColor));
  EXPECT_TRUE(BarOn(screen, 0));
  for (int row = 1; row < 17; ++row) EXPECT_FALSE(BarOn(screen, row)) << row;
  // The blue row boxes, 16 pixels apart.
  EXPECT_EQ(PixelAt(screen, 98, 49), 1);
  // 49 + 16 * 16 = 305 and 49 + 16 * 17 = 321. The box edges repeat every 16 pixels through the
  // boxes of all 17 rows.
  EXPECT_EQ(PixelAt(screen, 300, 49 + 16 * 16), 1);
  EXPECT_EQ(PixelAt(screen, 613, 49 + 16 * 17), 1);
}

struct EditCase {
  const char* name;
  std::string keys;  // after "d"; the script's end leaves the planner
  std::vector<std::string> lines;
};

// Each case starts from an empty page, and the expected lines are the whole page after the script.
// Up or Down while typing saves the input and leaves the bar on the same row, so the next Enter
// appends "c" to "ab". Help returns the bar to row 0. Two clicks on the down arrow at x 430 and
// one on the up arrow at x 460 leave the bar on row 1. A 70-character input keeps only 61
// characters.
TEST(DailyPlanner, RowsAreEditedUnderTheBarAndWrittenAtOnce) {
  const EditCase cases[] = {
      {"UpOnRowZeroStays", "key Up\nkey Enter\ntype a\nkey Enter\n", {"a"}},
      {"DownStopsAtRow16",
       "key Down Down Down Down Down Down Down Down Down Down Down Down Down "
       "Down Down Down Down Down Down Down\nkey Enter\ntype b\nkey Enter\n",
       {"", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "b"}},
      {"UpInTheInputSavesAndKeepsTheBar",
       "key Down Down Down Down Down\nkey Enter\ntype ab\nkey Up\nkey Enter\ntype c\nkey Enter\n",
       {"", "", "", "", "", "abc"}},
      {"DownInTheInputSavesAndKeepsTheBar",
       "key Enter\ntype ab\nkey Down\nkey Enter\ntype c\nkey Enter\n",
       {"abc"}},
      {"EscInTheInputSavesAndStays",
       "key Enter\ntype e\nkey Esc\nkey Down\nkey Enter\ntype f\nkey Enter\n",
       {"e", "f"}},
      {"HelpPutsTheBarBackOnRowZero",
       "key Down Down Down\nkey h\nkey x\nkey Enter\ntype g\nkey Enter\n",
       {"g"}},
      {"TheKeyClosingHelpIsNoCommand", "key h\nkey Enter\nkey Enter\ntype i\nkey Enter\n", {"i"}},
      {"AtMost61Characters",
       "key Enter\ntype " + std::string(70, 'z') + "\nkey Enter\n",
       {std::string(61, 'z')}},
      {"ArrowClicksMoveTheBar",
       "click 430 25\nclick 430 25\nclick 460 25 2\nkey Enter\ntype k\nkey Enter\n",
       {"", "k"}},
  };
  for (const EditCase& c : cases) {
    SCOPED_TRACE(c.name);
    TempDataDir dir;
    WriteSettingsFile(dir);
    WriteTodaysPage(dir);
    ASSERT_EQ(RunProgram(dir, "key d\n" + c.keys), 0);
    // The file is compared right after the run, so each edit must already be on disk when the
    // script ends.
    EXPECT_EQ(dir.ReadFile("HDAILY.dat"), TodaysPage(c.lines));
  }
}

TEST(DailyPlanner, AStoredLongLineComesBackCut) {
  TempDataDir dir;
  WriteSettingsFile(dir);
  WriteTodaysPage(dir, {std::string(65, 'L')});
  ASSERT_EQ(RunProgram(dir, "key d\nkey Enter\nkey Enter\n"), 0);
  // The field keeps one character less than its length; the bytes behind stay as they were.
  auto expected = TodaysPage({std::string(65, 'L')});
  // Editing and leaving a 65-character line unchanged rewrites only its length byte, at 1458 + 81
  // = 1539, which becomes 61. The four characters past that length stay in the file.
  expected[1458 + 81] = 61;
  EXPECT_EQ(dir.ReadFile("HDAILY.dat"), expected);
}

TEST(DailyPlanner, EnterOnRowFiveEditsAtY134) {
  TempDataDir dir;
  WriteSettingsFile(dir);
  WriteTodaysPage(dir);
  ASSERT_EQ(RunProgram(dir, "key d\nkey Down Down Down Down Down\nkey Enter\ntype xy\n" +
                                ScreenshotLine(dir, "typing.png") + "key Up\n" +
                                ScreenshotLine(dir, "after.png") + "key Esc\n"),
            0);
  const auto typing = Screenshot(dir, "typing.png");
  EXPECT_TRUE(TextShown(typing, 104, 134, "xy", kPageTextColor));
  // Under the typed text, at y 142 and 143 from x 104 to 111, only page colour is shown.
  EXPECT_TRUE(AreaIs(typing, 104, 142, 111, 143, kPageColor));
  const auto after = Screenshot(dir, "after.png");
  // Up while typing saves the line but does not move the bar, which stays on row 5.
  EXPECT_TRUE(BarOn(after, 5));
  EXPECT_FALSE(BarOn(after, 4));
}

// "d" opens only a record whose date text equals "3/5/93" exactly. Dummy dates, neighbouring days,
// "3/5/9" and an empty date open nothing, so the typed "zz" never reaches the file and it stays
// unchanged.
TEST(DailyPlanner, MainScreenDOpensOnlyTodaysPage) {
  const std::vector<uint8_t> files[] = {
      Records({DayPlanBytes("XXX"), DayPlanBytes("XXX")}),
      Records({DayPlanBytes("3/4/93"), DayPlanBytes("3/6/93")}),
      Records({DayPlanBytes("3/5/9"), DayPlanBytes("")}),
  };
  for (const auto& file : files) {
    TempDataDir dir;
    WriteSettingsFile(dir);
    dir.WriteFile("HDAILY.dat", file);
    // Were a page open, Enter would edit its row 0.
    ASSERT_EQ(RunProgram(dir, "key d\nkey Enter\ntype zz\nkey Enter\nkey Esc\n"), 0);
    EXPECT_EQ(dir.ReadFile("HDAILY.dat"), file);
  }
  TempDataDir dir;
  WriteSettingsFile(dir);
  WriteTodaysPage(dir);
  // An upper-case "D" opens today's page as well.
  ASSERT_EQ(RunProgram(dir, "key D\nkey Enter\ntype zz\nkey Enter\nkey Esc\nkey Esc\n"), 0);
  EXPECT_EQ(dir.ReadFile("HDAILY.dat"), TodaysPage({"zz"}));
}

// The functions are called directly after a headless start with an empty script. With dayPlanIndex
// 5, past the two records in the file, DrawPlanLines returns false, draws nothing and leaves
// IoError at 0. With index 1 it draws the stored line on row 0.
TEST(DailyPlanner, APageThatCannotBeReadShowsNoLines) {
  TempDataDir dir;
  testsupport::StartHeadless("");
  WriteSettingsFile(dir);
  WriteTodaysPage(dir, {"never"});
  planner::dayPlanIndex = 5;
  planner::DrawPlannerScreen();
  const platform::Framebuffer before = platform::Pixels();
  EXPECT_FALSE(planner::DrawPlanLines());
  EXPECT_EQ(platform::Pixels(), before);
  EXPECT_EQ(store::IoError, 0);
  planner::dayPlanIndex = 1;
  EXPECT_TRUE(planner::DrawPlanLines());
  EXPECT_TRUE(TextShown(platform::Pixels(), 104, 54, "never", kPageTextColor));
}

}  // namespace
