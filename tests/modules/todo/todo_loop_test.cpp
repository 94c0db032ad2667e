/*
 * Runs the whole program to edit a to-do entry's subject and then its body, reading the result
 * back from HTODO.DAT. Unlike reminders, the subject is edited in place, starting from its
 * existing text with the cursor at the end.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "modules/reminders/list_test_support.h"
#include "support/headless_session.h"
#include "support/temp_data_dir.h"

namespace {

using list_tests::BodyTextOf;
using list_tests::PageFileBytes;
using list_tests::RecordOf;
using list_tests::TitleOf;
using testsupport::RunProgram;
using testsupport::TempDataDir;

TEST(TodoEdit, EditsTheSubjectWhereItStandsThenTheText) {
  struct Case {
    std::string subjectKeys;
    std::string subject;
  };
  // The cursor starts after "CALL BOB", so "BY" appends to it. Two Left presses put "X" before
  // "OB", and Down also ends the field.
  const Case cases[] = {
      {"type BY\nkey Enter\n", "CALL BOBBY"},
      // ESC keeps the edited subject too.
      {"key Backspace\nkey Esc\n", "CALL BO"},
      {"key Left\nkey Left\ntype X\nkey Down\n", "CALL BXOB"},
      // 35 characters can be typed at the end.
      {"type " + std::string(40, 'Y') + "\nkey Enter\n", "CALL BOB" + std::string(27, 'Y')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.subject);
    TempDataDir dir;
    const std::vector<uint8_t> before = PageFileBytes({{"FIRST", "ONE"}, {"CALL BOB", ""}});
    dir.WriteFile("HTODO.DAT", before);
    ASSERT_EQ(RunProgram(dir, "key t\nkey Down\nkey Enter\nkey u\n" + c.subjectKeys +
                                  "type Notes\nkey Esc\n"),
              0);
    const std::vector<uint8_t> after = dir.ReadFile("HTODO.DAT");
    ASSERT_EQ(after.size(), before.size());
    EXPECT_EQ(TitleOf(after, 1), c.subject);
    // Six bytes show that "Notes" is followed by a zero byte, because the old body was empty.
    EXPECT_EQ(BodyTextOf(after, 1, 6), "Notes" + std::string(1, '\0'));
    for (int n : {0, 2, 15}) {
      EXPECT_EQ(RecordOf(after, n), RecordOf(before, n)) << n;
    }
  }
}

}  // namespace
