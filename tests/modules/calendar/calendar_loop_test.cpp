/*
 * Drives the calendar through whole program runs in a temporary data directory, each starting from
 * a written settings file and a script of keys and clicks. It then checks the appointment file
 * record by record and probes screenshots for pixels and text. The file is a row of page records
 * of kPageSize bytes each; Records, PageBytes and FreePages build the expected bytes. Together the
 * cases show that a new page goes into the highest-numbered free record and is appended only when
 * none is free, and that a delete frees a record in place. MarchX and MarchY place a day: a blue N
 * to its right marks a day with a page, and red up and to its left marks the selected day.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "module_test_support.h"
#include "support/headless_session.h"

namespace {

using module_tests::FreePages;
using module_tests::kPageColor;
using module_tests::kPageSize;
using module_tests::kPageTextColor;
using module_tests::MarchX;
using module_tests::MarchY;
using module_tests::PageBody;
using module_tests::PageBytes;
using module_tests::PageTitle;
using module_tests::PixelAt;
using module_tests::Records;
using module_tests::Screenshot;
using module_tests::ScreenshotLine;
using module_tests::TempDataDir;
using module_tests::TextShown;
using module_tests::WriteSettingsFile;
using testsupport::RunProgram;

constexpr int kRed = 4;
constexpr int kBlue = 1;

// The run starts the file with two free records, as the help test's result shows. Traced: hello on
// day 6 goes to record 1, the highest free. second on day 7 goes to record 0. third on day 4 finds
// no record free and is appended as record 2.
TEST(Calendar, AddWritesTheDayPageIntoTheHighestFreeRecordThenAppends) {
  TempDataDir dir;
  WriteSettingsFile(dir);
  const std::string script = "key c\nkey Right\nkey a\ntype hello\nkey Esc\n" +
                             ScreenshotLine(dir, "added.png") + "key Esc\nkey c\n" +
                             ScreenshotLine(dir, "again.png") +
                             "key Right Right a\ntype second\nkey Esc\n"
                             "key Left Left Left a\ntype third\nkey Esc\nkey Esc\nkey Esc\n";
  ASSERT_EQ(RunProgram(dir, script), 0);

  EXPECT_EQ(dir.ReadFile("HAPPOINT.dat"),
            Records({PageBytes("3/7/93", "second"), PageBytes("3/6/93", "hello"),
                     PageBytes("3/4/93", "third")}));

  const auto added = Screenshot(dir, "added.png");
  // The blue N to the right of day 6 marks it as having a page, and the red at its corner shows it
  // selected.
  EXPECT_TRUE(TextShown(added, MarchX(6) + 22, MarchY(6), "N", kBlue));
  EXPECT_EQ(PixelAt(added, MarchX(6) - 5, MarchY(6) - 4), kRed);

  // Back in the calendar: the date of entry again, the page still marked.
  const auto again = Screenshot(dir, "again.png");
  EXPECT_EQ(PixelAt(again, MarchX(5) - 5, MarchY(5) - 4), kRed);
  EXPECT_EQ(PixelAt(again, MarchX(6) - 5, MarchY(6) - 4), 7);
  EXPECT_TRUE(TextShown(again, MarchX(6) + 22, MarchY(6), "N", kBlue));
  // The day panel names the selected day, the 5th, and its weekday.
  EXPECT_TRUE(TextShown(again, 240, 80, "FRIDAY", 0));
  EXPECT_TRUE(TextShown(again, 350, 80, "5", 0));
}

struct DateKeyCase {
  const char* startDate;
  const char* keys;  // script lines between opening the calendar and adding a page
  // The title expected on record 1, the page added for the day the keys end on.
  const char* title;
};

// End and Home move a year, PgUp and PgDn a month, Right and Left a day, Down and Up a week. A day
// or week move that would leave the month is refused. So is a month or year move to a day the
// target month lacks, such as PgUp from the 31st or End from a leap day. A year move past either
// end of the range is refused too.
TEST(Calendar, DateKeysMoveTheSelectionOrAreRefused) {
  const DateKeyCase cases[] = {
      {"1993-03-05", "key End\n", "3/5/94"},
      {"1993-03-05", "key Home\n", "3/5/92"},
      {"1993-03-05", "key PgUp\n", "2/5/93"},
      {"1993-03-05", "key PgDn\n", "4/5/93"},
      {"1993-03-05", "key Right\n", "3/6/93"},
      {"1993-03-05", "key Left\n", "3/4/93"},
      {"1993-03-05", "key Down\n", "3/12/93"},
      {"1993-03-12", "key Up\n", "3/5/93"},
      {"1993-03-08", "key Up\n", "3/1/93"},
      {"1993-12-15", "key PgDn\n", "1/15/94"},
      {"1993-01-15", "key PgUp\n", "12/15/92"},
      {"1993-03-28", "key PgUp\n", "2/28/93"},
      {"1993-04-23", "key Down\n", "4/30/93"},
      // Refused: the date stays.
      {"1993-03-31", "key PgUp\n", "3/31/93"},
      {"1993-01-31", "key PgDn\n", "1/31/93"},
      {"1993-03-31", "key Right\n", "3/31/93"},
      {"1993-03-01", "key Left\n", "3/1/93"},
      {"1993-03-07", "key Up\n", "3/7/93"},
      {"1993-03-05", "key Up\n", "3/5/93"},
      {"1993-04-25", "key Down\n", "4/25/93"},
      {"2099-06-01", "key End\n", "6/1/99"},
      {"1980-06-01", "key Home\n", "6/1/80"},
      {"2000-02-29", "key End\n", "2/29/00"},
      {"2000-02-29", "key Home\n", "2/29/00"},
      // A refused move leaves the next one to start from the unchanged day.
      {"1993-03-31", "key PgUp\nkey Left Left Left\nkey PgUp\n", "2/28/93"},
      // The arrows on screen, with either button.
      {"1993-03-05", "click 150 80\n", "2/5/93"},
      {"1993-03-05", "click 470 80 2\n", "4/5/93"},
      {"1993-03-05", "click 370 25\n", "3/6/93"},
      {"1993-03-05", "click 460 25\n", "3/4/93"},
      {"1993-03-05", "click 400 25\n", "3/12/93"},
      {"1993-03-12", "click 430 25 2\n", "3/5/93"},
      // Outside an arrow a click does nothing.
      {"1993-03-05", "click 380 25\n", "3/5/93"},
  };
  for (const DateKeyCase& c : cases) {
    SCOPED_TRACE(std::string(c.startDate) + " " + c.keys);
    TempDataDir dir;
    WriteSettingsFile(dir);
    ASSERT_EQ(RunProgram(dir, std::string("key c\n") + c.keys + "key a\nkey Esc\nkey Esc\n",
                         {"--date", c.startDate}),
              0);
    const auto file = dir.ReadFile("HAPPOINT.dat");
    // The file has two records, the run's two free ones, and the added page fills the higher of
    // them, record 1.
    ASSERT_EQ(file.size(), 2 * kPageSize);
    EXPECT_EQ(PageTitle(file, 1), c.title);
  }
}

// Tries both ways out, Esc and a click at 20,5. After a month, a year and a day have been moved,
// coming back in must select the date of entry again, and the title of the added page records that
// date.
TEST(Calendar, EveryWayOutSetsTheDateOfEntryBack) {
  for (const char* leave : {"key Esc\n", "click 20 5\n"}) {
    SCOPED_TRACE(leave);
    TempDataDir dir;
    WriteSettingsFile(dir);
    // Another month and year, then out, in again, and a page for the selected day.
    const std::string script =
        std::string("key c\nkey PgDn End Right\n") + leave + "key c\nkey a\nkey Esc\nkey Esc\n";
    ASSERT_EQ(RunProgram(dir, script), 0);
    EXPECT_EQ(PageTitle(dir.ReadFile("HAPPOINT.dat"), 1), "3/5/93");
  }
}

TEST(Calendar, EnterShowsTheDayPageAndUUpdatesIt) {
  TempDataDir dir;
  WriteSettingsFile(dir);
  // Record 0 is free, so the day's page sits in record 1, and the update must touch that record
  // only.
  dir.WriteFile("HAPPOINT.dat", Records({PageBytes(""), PageBytes("3/5/93", "old text")}));
  const std::string script = "key c\nkey Enter\n" + ScreenshotLine(dir, "page.png") +
                             "key u\ntype X\nkey Esc\nkey Esc\nkey Esc\n";
  ASSERT_EQ(RunProgram(dir, script), 0);
  // The typed X lands before the old text, so editing starts at the beginning of the page's text.
  EXPECT_EQ(dir.ReadFile("HAPPOINT.dat"),
            Records({PageBytes(""), PageBytes("3/5/93", "Xold text")}));

  const auto page = Screenshot(dir, "page.png");
  EXPECT_TRUE(TextShown(page, 90, 108, "old text", kPageTextColor, 9));
  EXPECT_EQ(PixelAt(page, 300, 200), kPageColor);
  EXPECT_TRUE(TextShown(page, 480, 78, "U", kRed));
  EXPECT_TRUE(TextShown(page, 488, 78, "pdate ?", 0));
  EXPECT_TRUE(TextShown(page, 320, 80, "MAR", kPageTextColor));
}

TEST(Calendar, UpdateAndAddEditTheExistingPage) {
  // Both keys and the two buttons at those points edit the existing page in place. Because the day
  // already has a page, a adds no second one.
  for (const char* command : {"key u\n", "key a\n", "click 170 25\n", "click 100 25\n"}) {
    SCOPED_TRACE(command);
    TempDataDir dir;
    WriteSettingsFile(dir);
    dir.WriteFile("HAPPOINT.dat", Records({PageBytes("3/5/93", "abc"), PageBytes("")}));
    ASSERT_EQ(RunProgram(dir, std::string("key c\n") + command + "type Z\nkey Esc\nkey Esc\n"), 0);
    EXPECT_EQ(dir.ReadFile("HAPPOINT.dat"), Records({PageBytes("3/5/93", "Zabc"), PageBytes("")}));
  }
}

TEST(Calendar, DayWithoutPageShowsAndChangesNothing) {
  TempDataDir dir;
  WriteSettingsFile(dir);
  const auto before = Records({PageBytes("3/6/93", "other"), FreePages(1)});
  dir.WriteFile("HAPPOINT.dat", before);
  // Enter waits for one input: "u" there updates nothing, and "x" after it is no command.
  ASSERT_EQ(RunProgram(dir, "key c\nkey Enter\nkey u\nkey u\ntype x\nkey Enter\nkey x\nkey Esc\n"),
            0);
  EXPECT_EQ(dir.ReadFile("HAPPOINT.dat"), before);
}

TEST(Calendar, DeleteAnsweredYesBlanksThePageInPlace) {
  TempDataDir dir;
  WriteSettingsFile(dir);
  dir.WriteFile("HAPPOINT.dat",
                Records({PageBytes("3/6/93", "keep"), PageBytes("3/5/93", "gone"), FreePages(1)}));
  const std::string script = "key c\nkey d\n" + ScreenshotLine(dir, "prompt.png") + "key y\n" +
                             ScreenshotLine(dir, "after.png") +
                             // Record 2 is free too and higher, so the next page goes there.
                             "key Right Right a\ntype new\nkey Esc\nkey Esc\n";
  ASSERT_EQ(RunProgram(dir, script), 0);
  // Record 1 is freed in place. The new page goes to record 2, the highest free record, not to
  // record 1.
  EXPECT_EQ(dir.ReadFile("HAPPOINT.dat"),
            Records({PageBytes("3/6/93", "keep"), FreePages(1), PageBytes("3/7/93", "new")}));
  const auto prompt = Screenshot(dir, "prompt.png");
  EXPECT_EQ(PixelAt(prompt, 100, 110), kRed);
  EXPECT_EQ(PixelAt(prompt, 79, 107), 0);
  EXPECT_TRUE(TextShown(prompt, 180, 120, "DO YOU WANT TO DELETE THIS NOTE [Y/N] ?", 7));
  const auto after = Screenshot(dir, "after.png");
  EXPECT_TRUE(TextShown(after, MarchX(5), MarchY(5), "5", 0));
  // After the delete, day 5 shows 7 where its page marker was, while day 6 keeps its N.
  EXPECT_EQ(PixelAt(after, MarchX(5) + 24, MarchY(5) + 3), 7);
  EXPECT_TRUE(TextShown(after, MarchX(6) + 22, MarchY(6), "N", kBlue));
}

TEST(Calendar, DeleteThenAddOnAnotherDayReusesTheFreedRecord) {
  TempDataDir dir;
  WriteSettingsFile(dir);
  dir.WriteFile("HAPPOINT.dat",
                Records({PageBytes("3/6/93", "keep"), PageBytes("3/5/93", "gone")}));
  // The freed record 1 is the only free one, so the page for day 4 reuses it and the file does not
  // grow.
  ASSERT_EQ(RunProgram(dir, "key c\nkey d y\nkey Left a\ntype new\nkey Esc\nkey Esc\n"), 0);
  EXPECT_EQ(dir.ReadFile("HAPPOINT.dat"),
            Records({PageBytes("3/6/93", "keep"), PageBytes("3/4/93", "new")}));
}

TEST(Calendar, DeleteAnsweredOtherwiseOrOnADayWithoutPageWritesNothing) {
  // Each way is tried: answering n, pressing Esc or clicking elsewhere at the prompt, and
  // confirming on a day with no page. Each leaves the file byte for byte as it was.
  const char* scripts[] = {
      "key c\nkey d\nkey n\nkey Esc\n",
      "key c\nkey d\nkey Esc\nkey Esc\n",
      "key c\nkey d\nclick 300 120\nkey Esc\n",
      "key c\nkey Left\nkey d\nkey y\nkey Esc\n",
  };
  for (const char* script : scripts) {
    SCOPED_TRACE(script);
    TempDataDir dir;
    WriteSettingsFile(dir);
    const auto before = Records({PageBytes("3/6/93", "keep"), PageBytes("3/5/93", "stay")});
    dir.WriteFile("HAPPOINT.dat", before);
    ASSERT_EQ(RunProgram(dir, script), 0);
    EXPECT_EQ(dir.ReadFile("HAPPOINT.dat"), before);
  }
}

TEST(Calendar, TheDeleteButtonAsksToo) {
  TempDataDir dir;
  WriteSettingsFile(dir);
  dir.WriteFile("HAPPOINT.dat",
                Records({PageBytes("3/6/93", "keep"), PageBytes("3/5/93", "gone")}));
  // The button at 250,25 asks just as d does, and an upper-case Y is accepted as yes.
  ASSERT_EQ(RunProgram(dir, "key c\nclick 250 25\nkey Y\nkey Esc\n"), 0);
  EXPECT_EQ(dir.ReadFile("HAPPOINT.dat"), Records({PageBytes("3/6/93", "keep"), FreePages(1)}));
}

TEST(Calendar, KeyListsGrowWithTheFile) {
  TempDataDir dir;
  WriteSettingsFile(dir);
  // 150 pages on early days come first, then the far page as record 150, so the calendar must find
  // a page that lies beyond the first 150 records.
  std::vector<uint8_t> file;
  for (int i = 0; i < 150; ++i) {
    const auto page = PageBytes("1/" + std::to_string(i % 28 + 1) + "/81");
    file.insert(file.end(), page.begin(), page.end());
  }
  const auto far = PageBytes("3/5/93", "far page");
  file.insert(file.end(), far.begin(), far.end());
  dir.WriteFile("HAPPOINT.dat", file);

  // Enter waits for one input, which x takes here, before d y deletes the page.
  const std::string script = "key c\n" + ScreenshotLine(dir, "grid.png") + "key Enter\n" +
                             ScreenshotLine(dir, "page.png") + "key x\nkey d y\n" +
                             ScreenshotLine(dir, "deleted.png") + "key Esc\n";
  ASSERT_EQ(RunProgram(dir, script), 0);
  EXPECT_TRUE(TextShown(Screenshot(dir, "grid.png"), MarchX(5) + 22, MarchY(5), "N", kBlue));
  EXPECT_TRUE(TextShown(Screenshot(dir, "page.png"), 90, 108, "far page", kPageTextColor, 9));
  EXPECT_EQ(PixelAt(Screenshot(dir, "deleted.png"), MarchX(5) + 24, MarchY(5) + 3), 7);
  const auto after = dir.ReadFile("HAPPOINT.dat");
  ASSERT_EQ(after.size(), 151 * kPageSize);
  // Only the far record is freed; the 150 records before it come back unchanged.
  EXPECT_EQ(std::vector<uint8_t>(after.begin() + 150 * kPageSize, after.end()), FreePages(1));
  EXPECT_EQ(std::vector<uint8_t>(after.begin(), after.begin() + 150 * kPageSize),
            std::vector<uint8_t>(file.begin(), file.begin() + 150 * kPageSize));
}

TEST(Calendar, TheKeyThatClosesHelpIsNoCommand) {
  TempDataDir dir;
  WriteSettingsFile(dir);
  // While help is shown, a only closes it, so no page is added and the file keeps its two free
  // records.
  ASSERT_EQ(RunProgram(dir, "key c\nkey h\n" + ScreenshotLine(dir, "help.png") +
                                "key a\nkey Esc\nkey Esc\n"),
            0);
  EXPECT_EQ(dir.ReadFile("HAPPOINT.dat"), FreePages(2));
  // The help box covers the month.
  EXPECT_EQ(PixelAt(Screenshot(dir, "help.png"), 45, 305), 7);
}

TEST(Calendar, ScreenShowsTitleButtonsAndTheMonth) {
  TempDataDir dir;
  WriteSettingsFile(dir);
  ASSERT_EQ(RunProgram(dir, "key c\n" + ScreenshotLine(dir, "screen.png") + "key Esc\nkey Esc\n"),
            0);
  // Probes the title, the ESC box, the footer, the red initials of the A and D buttons, the
  // selected day and the month's last day.
  const auto screen = Screenshot(dir, "screen.png");
  EXPECT_TRUE(TextShown(screen, 235, 2, "APPOINTMENT CALENDAR", 0));
  EXPECT_TRUE(TextShown(screen, 5, 2, "ESC", 0));
  EXPECT_TRUE(TextShown(screen, 50, 340, "BUSINESS VELMARO 4.0", 0));
  EXPECT_TRUE(TextShown(screen, 85, 21, "A", kRed));
  EXPECT_TRUE(TextShown(screen, 93, 21, "dd", 0));
  EXPECT_TRUE(TextShown(screen, 235, 21, "D", kRed));
  EXPECT_EQ(PixelAt(screen, MarchX(5) - 5, MarchY(5) - 4), kRed);
  EXPECT_TRUE(TextShown(screen, MarchX(31), MarchY(31), "31", 0));
}

}  // namespace
