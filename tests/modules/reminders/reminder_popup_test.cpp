/*
 * Checks the reminder pop-up that start-up shows when a reminder's title begins with today's month
 * and day. Whole-program runs are judged by their beep count. Other tests call
 * reminders::StartupReminderCheck directly after StartSession with a fixed date, then read the
 * drawn screen through pixels and text. The cases cover the year being ignored, the startup-popups
 * setting, the choice between two entries due today, and files that are missing or hold no
 * records.
 */
#include <gtest/gtest.h>

#include "modules/reminders/list_test_support.h"
#include "modules/reminders/reminders.h"
#include "platform/display/graphics.h"
#include "store/record_file.h"
#include "support/headless_session.h"
#include "support/temp_data_dir.h"
#include "ui/input_event.h"

namespace {

using list_tests::BeepsDuring;
using list_tests::Entry;
using list_tests::PageFileBytes;
using list_tests::ShowsText;
using platform::GetPixel;
using testsupport::RunProgram;
using testsupport::TempDataDir;

// Beeps of a whole start-up on `date` with these reminders; three mean the pop-up came.
int StartUpBeeps(const std::vector<Entry>& entries, const std::string& date,
                 int startupPopups = 4) {
  TempDataDir dir;
  dir.WriteFile("HREMIND.DAT", PageFileBytes(entries));
  dir.WriteFile("hpim.cfg", list_tests::SettingsText(startupPopups));
  // Starts at -1 so that a run that never returns fails the exit-code check.
  int code = -1;
  const int beeps = BeepsDuring([&] { code = RunProgram(dir, "", {"--date", date}); });
  EXPECT_EQ(code, 0);
  return beeps;
}

TEST(ReminderPopup, ComesOnTheReminderDayOfAnyYear) {
  struct Case {
    const char* title;
    const char* date;
    bool shown;
  };
  // The month/day must stand at the title's first character: leading spaces or a date at the end
  // do not match. Leading zeros as in "05/03" still match May 3.
  const Case cases[] = {
      {"5/23 - DENTIST", "1993-05-23", true},  {"5/23 - DENTIST", "2031-05-23", true},
      {"5/23 - DENTIST", "1980-05-23", true},  {"5/23 - DENTIST", "1993-05-22", false},
      {"5/23 - DENTIST", "1993-06-23", false}, {"12/3 - ", "2000-12-03", true},
      {"12/3 - ", "2000-01-23", false},        {"05/03 - X", "1999-05-03", true},
      {"2/29 - LEAP", "2024-02-29", true},     {"  5/23", "1993-05-23", false},
      {"DENTIST 5/23", "1993-05-23", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.title) + " on " + c.date);
    // A non-matching entry sits in record 0, so the check must look past the first record.
    EXPECT_EQ(StartUpBeeps({{"1/1 - NEW YEAR", ""}, {c.title, "TEXT"}}, c.date), c.shown ? 3 : 0);
  }
}

TEST(ReminderPopup, ComesOnlyWithTheSettingsThatAskForIt) {
  for (int popups : {0, 1, 2, 3, 4}) {
    SCOPED_TRACE(popups);
    // Only settings 0, 3 and 4 show the pop-up; 1 and 2 suppress it.
    const bool shown = popups == 0 || popups == 3 || popups == 4;
    EXPECT_EQ(StartUpBeeps({{"3/5 - TODAY", ""}}, "1993-03-05", popups), shown ? 3 : 0);
  }
}

TEST(ReminderPopup, ShowsTheLowerNumberedOfTwoEntriesForToday) {
  testsupport::TempDataDir dir;
  // Records 2 and 3 are both due on 3/5 but are written differently. Record 2 must win, and its
  // body puts code 6 between "A" and "B".
  dir.WriteFile("HREMIND.DAT", PageFileBytes({{"", ""},
                                              {"3/6 - TOMORROW", ""},
                                              {"03/05 - FIRST", "A\006B"},
                                              {"3/5 - SECOND", "SECOND TEXT"}}));
  // The script supplies two keys so that reading the remaining key shows how many the pop-up
  // consumed.
  list_tests::StartSession("key x\nkey y\n", {1993, 3, 5});
  EXPECT_EQ(BeepsDuring([] { reminders::StartupReminderCheck(); }), 3);
  // One input was waited for.
  EXPECT_EQ(ui::InputEvent.keyChar, 'x');

  // The body characters sit at x 72, 81 and 90, which is one 9-pixel cell apart.
  EXPECT_TRUE(ShowsText(152, 52, "03/05 - FIRST", 0, 7));
  EXPECT_TRUE(ShowsText(72, 72, "A", 0, 7));
  // Code 6 leaves its place blank.
  EXPECT_TRUE(ShowsText(81, 72, " ", 0, 7));
  EXPECT_TRUE(ShowsText(90, 72, "B", 0, 7));

  // The caption over the reminder page, on the desktop.
  EXPECT_EQ(GetPixel(231, 21), 3);
  EXPECT_EQ(GetPixel(417, 37), 0);
  EXPECT_TRUE(ShowsText(230, 23, "    JUST A REMINDER", 0, 3));
  EXPECT_TRUE(ShowsText(180, 326, "Press any key or click mouse button", 7, 1));
  EXPECT_EQ(GetPixel(5, 5), 1);
  // The red band of the reminder page and its title field.
  EXPECT_EQ(GetPixel(100, 46), 4);
  EXPECT_EQ(GetPixel(479, 55), 7);
}

TEST(ReminderPopup, TakesNothingFromAMissingOrEmptyFile) {
  for (bool fileThere : {false, true}) {
    SCOPED_TRACE(fileThere);
    testsupport::TempDataDir dir;
    // The second argument 0 writes a file with no records at all.
    if (fileThere) dir.WriteFile("HREMIND.DAT", PageFileBytes({}, 0));
    list_tests::StartSession("key x\n", {1993, 3, 5});
    // What another module left in the buffer is no reminder.
    store::CurrentPage.title.Assign("3/5 - LEFT OVER");
    EXPECT_EQ(BeepsDuring([] { reminders::StartupReminderCheck(); }), 0);
  }
}

}  // namespace
