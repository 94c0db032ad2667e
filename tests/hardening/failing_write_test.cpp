// A disk that fills up or fails under the program: the write that fails stops the program with
// its error where the write must not be lost, and nothing else on the disk changes.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/files/files.h"
#include "support/file_snapshot.h"
#include "support/headless_session.h"
#include "support/temp_data_dir.h"

namespace {

using testsupport::Differences;
using testsupport::Files;
using testsupport::ReadAll;

// A data directory as a user leaves it: every file made, a page in each book, a card.
void MakeData(const testsupport::TempDataDir& dir) {
  ASSERT_EQ(testsupport::RunProgram(dir,
                                    "key j\nkey a\ntype page\nkey Esc\nkey Esc\n"
                                    "key i\nkey a\ntype fact\nkey Esc\nkey Esc\n"
                                    "key p\nkey a\ntype Ann\nkey Esc\nkey Esc\n"),
            0);
}

// The switch is off again however a test ends.
class FailingWrites : public ::testing::Test {
 protected:
  void TearDown() override { platform::FailWritesAfter(-1); }

  // Runs script with `writes` writes let through, then every one failing (the first of them
  // after writing `part` bytes); the exit code.
  int RunFailing(const testsupport::TempDataDir& dir, const std::string& script, int writes,
                 size_t part = 0) {
    platform::FailWritesAfter(writes, part);
    testing::internal::CaptureStderr();
    const int code = testsupport::RunProgram(dir, script);
    errors = testing::internal::GetCapturedStderr();
    platform::FailWritesAfter(-1);
    return code;
  }

  std::string errors;
};

struct Case {
  const char* name;
  const char* done;      // writes that succeed before the failing one
  int writes;            // how many writes `done` makes
  const char* failing;   // the step whose write fails
  bool appends = false;  // the failing write adds a record at the end of its file
};

// Each step's write is strict: losing it silently would lose what the user just typed.
const Case kStrictWrites[] = {
    {"JournalPageUpdate", "", 0, "key j\nkey u\ntype more\nkey Esc\n"},
    {"JournalPageAdded", "", 0, "key j\nkey a\ntype new\nkey Esc\n", true},
    {"InfobasePageAdded", "", 0, "key i\nkey a\ntype new\nkey Esc\n", true},
    {"InfobasePageUpdate", "", 0, "key i\nkey u\ntype more\nkey Esc\n"},
    {"NoteUpdate", "", 0, "key n\nkey u\ntype note\nkey Esc\n"},
    {"CardUpdate", "", 0, "key p\nkey u\ntype Bob\nkey Esc\n"},
    {"CardAddedAtTheEnd", "", 0, "key p\nkey a\ntype Bob\nkey Esc\n", true},
    {"AppointmentInAFreeRecord", "", 0, "key c\nkey a\ntype dentist\nkey Esc\n"},
    {"AppointmentAtTheEnd", "key c\nkey a\nkey Esc\nkey Right\nkey a\nkey Esc\nkey Right\n", 2,
     "key a\ntype dentist\nkey Esc\n", true},
    {"PlannerPageMade", "", 0, "key c\nkey Alt+A\n"},
    {"PlannerLine", "key c\nkey Alt+A\n", 1, "key Enter\ntype call\nkey Enter\n"},
    {"TodoItem", "", 0, "key t\nkey Enter\nkey u\ntype Buy\nkey Enter\ntype milk\nkey Esc\n"},
    {"Reminder", "", 0,
     "key r\nkey Enter\nkey u\ntype 3\nkey Enter\ntype 5\nkey Enter\ntype X\nkey Enter\nkey Esc\n"},
    {"TodoMove", "", 0, "key t\nkey m\ntype 3\nkey Enter\nkey y\n"},
    {"SecondJournalUpdate", "key j\nkey u\ntype A\nkey Esc\n", 1, "key u\ntype B\nkey Esc\n"},
    {"SettingsWithTheBackground", "", 0, "key F5\n"},
};

// An add may also meet a disk that fills up in the middle of its record and takes part of it:
// the file is cut back to its whole records, so the next start finds it as it was.
TEST_F(FailingWrites, StrictWriteStopsWithError101AndChangesNothingElse) {
  for (const Case& c : kStrictWrites) {
    for (size_t part : {size_t{0}, size_t{700}}) {
      if (part > 0 && !c.appends) continue;
      SCOPED_TRACE(std::string(c.name) + ", part written " + std::to_string(part));
      testsupport::TempDataDir expected;
      MakeData(expected);
      ASSERT_EQ(testsupport::RunProgram(expected, c.done), 0);
      testsupport::TempDataDir dir;
      MakeData(dir);

      EXPECT_EQ(RunFailing(dir, std::string(c.done) + c.failing, c.writes, part), 101);
      EXPECT_NE(errors.find(dir.Path().string()), std::string::npos) << errors;
      EXPECT_NE(errors.find(": No space left on device\nRuntime error 101\n"), std::string::npos)
          << errors;
      EXPECT_EQ(Differences(ReadAll(dir), ReadAll(expected)), "");
    }
  }
}

// The first start makes its files one after the other; the disk fills up at each in turn. Every
// file there afterwards is whole, the program says what failed, and the next start makes the rest.
TEST_F(FailingWrites, AFirstStartOnAFullDiskLeavesOnlyWholeFiles) {
  testsupport::TempDataDir reference;
  ASSERT_EQ(testsupport::RunProgram(reference, "key Esc\n"), 0);
  const Files made = ReadAll(reference);
  int failures = 0;
  for (int writes = 0;; ++writes) {
    SCOPED_TRACE(writes);
    ASSERT_LT(writes, 50) << "the first start never ended well";
    testsupport::TempDataDir dir;
    const int code = RunFailing(dir, "key Esc\n", writes, 10);
    if (code == 0) break;
    ++failures;
    EXPECT_EQ(code, 101);
    EXPECT_NE(errors.find("No space left on device\nRuntime error 101"), std::string::npos)
        << errors;
    const Files left = ReadAll(dir);
    EXPECT_EQ(left.size(), static_cast<size_t>(writes)) << "one file made per write";
    for (const auto& [name, bytes] : left)
      EXPECT_TRUE(made.contains(name) && made.at(name) == bytes) << name << " is not whole";

    ASSERT_EQ(testsupport::RunProgram(dir, "key Esc\n"), 0);
    EXPECT_EQ(Differences(ReadAll(dir), made), "");
  }
  EXPECT_EQ(failures, static_cast<int>(made.size()));
}

}  // namespace
