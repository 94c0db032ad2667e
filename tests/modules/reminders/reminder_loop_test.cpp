/*
 * Runs the whole program against a temporary data directory to check how a reminder is edited.
 * Each script opens the list with "r", views an entry and presses "u", then answers the month, day
 * and description prompts before the body text. HREMIND.DAT is read back and compared record by
 * record with the bytes written before the run. A later run with only a --date argument counts
 * beeps to show that the edited reminder pops up.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "modules/reminders/list_test_support.h"
#include "support/headless_session.h"
#include "support/temp_data_dir.h"

namespace {

using list_tests::BodyTextOf;
using list_tests::Entry;
using list_tests::PageFileBytes;
using list_tests::RecordOf;
using list_tests::TitleOf;
using testsupport::RunProgram;
using testsupport::TempDataDir;

TEST(ReminderEdit, AsksDateAndDescriptionAfreshThenTheText) {
  // ESC ends a field like Enter does: what was typed is kept and the next field follows.
  for (const char* endKey : {"Enter", "Esc"}) {
    SCOPED_TRACE(endKey);
    TempDataDir dir;
    const std::vector<uint8_t> before =
        PageFileBytes({{"1/1 - FIRST", "ONE"}, {"OLD REMINDER TITLE", "Old"}});
    dir.WriteFile("HREMIND.DAT", before);
    const std::string end = std::string("key ") + endKey + "\n";
    // The old title is not offered for editing: "5", "23" and "DENTIST" alone make the new title.
    // "Hello " typed into the body lands before the old text "Old".
    const std::string script = "key r\nkey Down\nkey Enter\nkey u\ntype 5\n" + end + "type 23\n" +
                               end + "type DENTIST\n" + end + "type Hello \nkey Esc\n";
    ASSERT_EQ(RunProgram(dir, script), 0);
    const std::vector<uint8_t> after = dir.ReadFile("HREMIND.DAT");
    ASSERT_EQ(after.size(), before.size());
    EXPECT_EQ(TitleOf(after, 1), "5/23 - DENTIST");
    // Nine characters are read, exactly the length of "Hello Old".
    EXPECT_EQ(BodyTextOf(after, 1, 9), "Hello Old");
    // Record 0 is the other entry, 2 is blank and 15 is the last of the 16; none of them may
    // change.
    for (int n : {0, 2, 15}) {
      EXPECT_EQ(RecordOf(after, n), RecordOf(before, n)) << n;
    }

    // It comes back on its day, whatever the year.
    for (const char* date : {"1993-05-23", "2042-05-23"}) {
      // An empty script means only the start-up runs, so the beeps come from the start-up pop-up
      // alone.
      const int beeps = list_tests::BeepsDuring([&] { RunProgram(dir, "", {"--date", date}); });
      EXPECT_EQ(beeps, 3) << date;
    }
  }
}

TEST(ReminderEdit, TitleKeepsMonthAndDayAsTyped) {
  struct Case {
    std::string month;
    std::string day;
    std::string description;
    std::string title;
  };
  // Month and day are stored as typed, with no trimming or reformatting. For example, "05" stays
  // "05", and empty fields still leave the separators "/ - ".
  const Case cases[] = {
      {"12", "3", "PAY RENT", "12/3 - PAY RENT"},
      {"05", "03", "X", "05/03 - X"},
      // Two characters at most each, 35 in the description; further keys are not taken.
      {"123", "456", std::string(40, 'D'), "12/45 - " + std::string(35, 'D')},
      {"", "", "", "/ - "},
  };
  // Builds one prompt's answer. Empty text sends no type line at all, only Enter.
  auto field = [](const std::string& text) {
    return (text.empty() ? std::string() : "type " + text + "\n") + "key Enter\n";
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    TempDataDir dir;
    dir.WriteFile("HREMIND.DAT", PageFileBytes({}));
    ASSERT_EQ(RunProgram(dir, "key r\nkey Enter\nkey u\n" + field(c.month) + field(c.day) +
                                  field(c.description) + "key Esc\n"),
              0);
    EXPECT_EQ(TitleOf(dir.ReadFile("HREMIND.DAT"), 0), c.title);
  }
}

}  // namespace
