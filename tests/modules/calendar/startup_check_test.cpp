/*
 * Tests of the appointment check at start-up. Each test writes settings and an appointment file
 * for 5 March 1993, runs the program, and counts tones and reads the first screenshot. Three tones
 * and the "APPOINTMENT CALENDAR" title mean the calendar opened for today; otherwise the main
 * screen, marked by "ESC", comes first.
 */
#include <gtest/gtest.h>

#include <string>

#include "module_test_support.h"
#include "platform/runtime/host.h"
#include "support/headless_session.h"

namespace {

using module_tests::PageBytes;
using module_tests::Records;
using module_tests::Screenshot;
using module_tests::ScreenshotLine;
using module_tests::TempDataDir;
using module_tests::TextShown;
using module_tests::WriteSettingsFile;
using testsupport::RunProgram;

// One start-up: the startupPopups setting, which record holds today's page, and whether the
// calendar should open.
struct StartupCase {
  int startupPopups;
  int todaysRecord;  // where today's page lies
  bool calendarOpens;
};

TEST(StartupAppointmentCheck, OpensTheCalendarForTodaysPageFromRecordOneOn) {
  // Values 4, 1 and 2 open the calendar; 0 and 3 do not. Today's page in record 0 is never looked
  // at, and -1 puts today in no record.
  const StartupCase cases[] = {
      {4, 1, true},  {1, 1, true},  {2, 2, true},   {4, 0, false},
      {0, 1, false}, {3, 1, false}, {4, -1, false},  // -1: no page for today
  };
  for (const StartupCase& c : cases) {
    SCOPED_TRACE("startupPopups " + std::to_string(c.startupPopups) + ", record " +
                 std::to_string(c.todaysRecord));
    TempDataDir dir;
    WriteSettingsFile(
        dir, [&](shell::Settings& s) { s.startupPopups = static_cast<uint8_t>(c.startupPopups); });
    std::vector<uint8_t> file;
    // Three records, each keyed "3/4/93" except the one at todaysRecord, which takes today's key.
    for (int record = 0; record < 3; ++record) {
      const auto page = PageBytes(record == c.todaysRecord ? "3/5/93" : "3/4/93");
      file.insert(file.end(), page.begin(), page.end());
    }
    dir.WriteFile("HAPPOINT.dat", file);
    const int tonesBefore = platform::ToneCount();
    ASSERT_EQ(RunProgram(dir, ScreenshotLine(dir, "first.png") + "key Esc\nkey Esc\n"), 0);
    EXPECT_EQ(platform::ToneCount() - tonesBefore, c.calendarOpens ? 3 : 0);
    const auto first = Screenshot(dir, "first.png");
    // The screenshot is the first script line, so it shows whatever screen start-up left up.
    EXPECT_EQ(TextShown(first, 235, 2, "APPOINTMENT CALENDAR", 0), c.calendarOpens);
    // After the calendar the main screen follows.
    EXPECT_EQ(TextShown(first, 610, 2, "ESC", 0), !c.calendarOpens);
  }
}

TEST(StartupAppointmentCheck, TodaysPageInRecordZeroDoesNotHideALaterOne) {
  TempDataDir dir;
  WriteSettingsFile(dir);
  // Records 0 and 2 both hold today's key; ignoring record 0 must not stop the search from finding
  // record 2.
  dir.WriteFile("HAPPOINT.dat",
                Records({PageBytes("3/5/93"), PageBytes("3/4/93"), PageBytes("3/5/93")}));
  const int tonesBefore = platform::ToneCount();
  ASSERT_EQ(RunProgram(dir, ScreenshotLine(dir, "first.png") + "key Esc\nkey Esc\n"), 0);
  EXPECT_EQ(platform::ToneCount() - tonesBefore, 3);
  EXPECT_TRUE(TextShown(Screenshot(dir, "first.png"), 235, 2, "APPOINTMENT CALENDAR", 0));
}

TEST(StartupAppointmentCheck, ASingleRecordIsNeverExamined) {
  TempDataDir dir;
  WriteSettingsFile(dir);
  // A file of one record, even keyed with today, never opens the calendar.
  dir.WriteFile("HAPPOINT.dat", PageBytes("3/5/93"));
  const int tonesBefore = platform::ToneCount();
  ASSERT_EQ(RunProgram(dir, "key Esc\n"), 0);
  EXPECT_EQ(platform::ToneCount() - tonesBefore, 0);
}

TEST(StartupAppointmentCheck, TheStartupCalendarWorksAndReturnsToTheMainScreen) {
  TempDataDir dir;
  WriteSettingsFile(dir);
  // Record 0 has an empty title, so the page added for the 6th reuses it and takes the body
  // "more", while record 1 keeps its bytes.
  dir.WriteFile("HAPPOINT.dat", Records({PageBytes(""), PageBytes("3/5/93", "today")}));
  // In the calendar at once: a page for the next day, then out to the main screen.
  ASSERT_EQ(RunProgram(dir, "key Right a\ntype more\nkey Esc\nkey Esc\n" +
                                ScreenshotLine(dir, "main.png") + "key Esc\n"),
            0);
  EXPECT_EQ(dir.ReadFile("HAPPOINT.dat"),
            Records({PageBytes("3/6/93", "more"), PageBytes("3/5/93", "today")}));
  // Leaving the start-up calendar with Esc lands on the main screen, which shows "ESC" at (610,
  // 2).
  EXPECT_TRUE(TextShown(Screenshot(dir, "main.png"), 610, 2, "ESC", 0));
}

}  // namespace
