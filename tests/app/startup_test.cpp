#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <filesystem>
#include <map>

#include "support/headless_session.h"
#include "support/temp_data_dir.h"

namespace {

using testsupport::RunProgram;
using testsupport::TempDataDir;

constexpr size_t kPage = 1582;
constexpr size_t kDayPlan = 1458;
constexpr size_t kCard = 1196;

const std::map<std::string, size_t> kCreatedSizes = {
    {"HAPPOINT.dat", 2 * kPage}, {"HBPHONE.dat", kCard},      {"HDAILY.dat", 2 * kDayPlan},
    {"HFACTS.DAT", 16 * kPage},  {"HINFO.DAT", kPage},        {"HJOURNAL.DAT", kPage},
    {"HPHNOTE.DAT", kPage},      {"HREMIND.DAT", 16 * kPage}, {"HTODO.DAT", 16 * kPage},
    {"Hnote.dat", kPage},
};

std::map<std::string, std::vector<uint8_t>> Snapshot(const TempDataDir& dir) {
  std::map<std::string, std::vector<uint8_t>> files;
  for (const std::string& name : dir.FileNames()) files[name] = dir.ReadFile(name);
  return files;
}

TEST(StartUp, FirstRunCreatesEveryDataFile) {
  TempDataDir dir;
  EXPECT_EQ(RunProgram(dir, "key Esc\n"), 0);
  std::vector<std::string> expected;
  for (const auto& [name, size] : kCreatedSizes) expected.push_back(name);
  expected.push_back("hpim.cfg");
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(dir.FileNames(), expected);
  for (const auto& [name, size] : kCreatedSizes) {
    auto bytes = dir.ReadFile(name);
    ASSERT_EQ(bytes.size(), size) << name;
    if (name == "HDAILY.dat") {
      for (size_t r = 0; r < 2; ++r) {
        const uint8_t* record = bytes.data() + r * kDayPlan;
        EXPECT_EQ(record[0], 3);
        EXPECT_EQ(std::string(record + 1, record + 4), "XXX");
        EXPECT_TRUE(std::all_of(record + 4, record + kDayPlan, [](uint8_t b) { return b == 0; }));
      }
    } else {
      EXPECT_TRUE(std::all_of(bytes.begin(), bytes.end(), [](uint8_t b) { return b == 0; }))
          << name;
    }
  }
}

TEST(StartUp, SecondRunCreatesAndChangesNothing) {
  TempDataDir dir;
  ASSERT_EQ(RunProgram(dir, "key Esc\n"), 0);
  // Some content, so that a rewrite would show.
  auto note = dir.ReadFile("Hnote.dat");
  note[81 + 1] = 'x';
  dir.WriteFile("Hnote.dat", note);
  auto before = Snapshot(dir);
  EXPECT_EQ(RunProgram(dir, "key Esc\nkey Esc\n"), 0);
  EXPECT_EQ(Snapshot(dir), before);
}

TEST(StartUp, FilesInAnotherLetterCaseAreUsed) {
  TempDataDir dir;
  std::vector<uint8_t> appointments(3 * kPage, 0);
  dir.WriteFile("happoint.DAT", appointments);
  EXPECT_EQ(RunProgram(dir, "key Esc\n"), 0);
  auto names = dir.FileNames();
  EXPECT_EQ(std::count(names.begin(), names.end(), "happoint.DAT"), 1);
  EXPECT_EQ(std::count(names.begin(), names.end(), "HAPPOINT.dat"), 0);
  EXPECT_EQ(dir.ReadFile("happoint.DAT").size(), 3 * kPage);
}

TEST(StartUp, EndsOnEscOrAClickOnTheExitCorner) {
  struct Case {
    const char* script;
    int exitCode;
  };
  const Case cases[] = {
      {"key Esc\n", 0},
      {"click 620 5\n", 0},
      // A right click on the corner is no exit; the end of the script then unwinds.
      {"click 620 5 2\n", 0},
  };
  for (const Case& c : cases) {
    TempDataDir dir;
    EXPECT_EQ(RunProgram(dir, c.script), c.exitCode) << c.script;
  }
}

TEST(MainLoop, PatternKeysStopAtTheirEnds) {
  struct Case {
    const char* patternLine;
    const char* key;
  };
  const Case cases[] = {{"16", "F5"}, {"0", "F6"}};
  for (const Case& c : cases) {
    TempDataDir dir;
    ASSERT_EQ(RunProgram(dir, "key Esc\n"), 0);
    std::string config = "1\r\n0\r\n\r\n \r\n0\r\n\r\n" + std::string(c.patternLine) +
                         "\r\n1\r\n0\r\n7\r\n0\r\n7\r\n8\r\n0\r\n4\r\n1\r\n6\r\n";
    dir.WriteFile("hpim.cfg", config);
    auto stamp = std::filesystem::last_write_time(dir.PathOf("hpim.cfg"));
    EXPECT_EQ(RunProgram(dir, std::string("key ") + c.key + "\nkey Esc\n"), 0);
    auto bytes = dir.ReadFile("hpim.cfg");
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), config);
    EXPECT_EQ(std::filesystem::last_write_time(dir.PathOf("hpim.cfg")), stamp);
  }
}

TEST(MainLoop, EscInTheMoreMenuOnlyClosesIt) {
  TempDataDir dir;
  // ESC closes the More menu; the program goes on and takes the next key.
  EXPECT_EQ(RunProgram(dir, "key m\nkey Esc\nkey F5\nkey Esc\n"), 0);
  auto bytes = dir.ReadFile("hpim.cfg");
  std::string text(bytes.begin(), bytes.end());
  EXPECT_NE(text.find("\r\n10\r\n"), std::string::npos) << text;
}

TEST(MainLoop, ExitCornerEndsFromTheMoreMenu) {
  TempDataDir dir;
  // Had the click not ended the program, F5 would have rewritten the pattern line.
  EXPECT_EQ(RunProgram(dir, "key m\nclick 620 5\nkey F5\n"), 0);
  auto bytes = dir.ReadFile("hpim.cfg");
  std::string text(bytes.begin(), bytes.end());
  EXPECT_NE(text.find("\r\n9\r\n"), std::string::npos) << text;
}

TEST(StartUp, DamagedDataFilesAreReadSafely) {
  TempDataDir dir;
  ASSERT_EQ(RunProgram(dir, "key Esc\n"), 0);
  // Title length bytes of 200.
  std::vector<uint8_t> appointments(2 * kPage, 0);
  appointments[0] = 200;
  appointments[kPage] = 200;
  dir.WriteFile("HAPPOINT.dat", appointments);
  EXPECT_EQ(RunProgram(dir, "key Esc\n"), 0);
  EXPECT_EQ(dir.ReadFile("HAPPOINT.dat"), appointments);
}

// Records of distinct bytes, as an earlier run may have left them.
std::vector<uint8_t> Written(size_t recordSize, int records, size_t tornBytes) {
  std::vector<uint8_t> bytes;
  for (int n = 0; n < records; ++n) bytes.insert(bytes.end(), recordSize, uint8_t('A' + n));
  bytes.insert(bytes.end(), tornBytes, uint8_t('z'));
  return bytes;
}

// What an interrupted first run, a full disk or a crash in the middle of a write leaves behind:
// the next start cuts a torn record off and adds the empty records the file is made with.
TEST(StartUp, AFileLeftShortIsCompletedAndItsWholeRecordsKept) {
  struct Case {
    const char* name;
    size_t recordSize;
    int wholeRecords;
    size_t tornBytes;
    int recordsAfter;
  };
  const Case cases[] = {
      {"HTODO.DAT", kPage, 4, 0, 16},
      {"Hnote.dat", kPage, 0, 0, 1},
      {"HREMIND.DAT", kPage, 15, kPage / 2, 16},
      {"HDAILY.dat", kDayPlan, 1, 100, 2},
      {"HBPHONE.dat", kCard, 0, kCard - 1, 1},
      // More records than it is made with: only the torn one goes.
      {"HJOURNAL.DAT", kPage, 3, 7, 3},
  };
  TempDataDir made;
  ASSERT_EQ(RunProgram(made, "key Esc\n"), 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDataDir dir;
    ASSERT_EQ(RunProgram(dir, "key Esc\n"), 0);
    const std::vector<uint8_t> left = Written(c.recordSize, c.wholeRecords, c.tornBytes);
    dir.WriteFile(c.name, left);
    testing::internal::CaptureStderr();
    EXPECT_EQ(RunProgram(dir, "key Esc\n"), 0);
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_NE(errors.find(dir.PathOf(c.name).string()), std::string::npos) << errors;

    const std::vector<uint8_t> after = dir.ReadFile(c.name);
    ASSERT_EQ(after.size(), c.recordsAfter * c.recordSize);
    const size_t kept = c.wholeRecords * c.recordSize;
    EXPECT_TRUE(std::equal(left.begin(), left.begin() + kept, after.begin()));
    // The records added are those a new file is made with.
    const std::vector<uint8_t> empty = made.ReadFile(c.name);
    for (size_t at = kept; at < after.size(); at += c.recordSize)
      EXPECT_TRUE(std::equal(empty.begin(), empty.begin() + c.recordSize, after.begin() + at));
  }
}

// The to-do list shows fifteen items whatever the file holds: an item past the end of a file
// left short is stored, not refused.
TEST(StartUp, AnItemPastTheEndOfAShortFileIsStored) {
  TempDataDir dir;
  const std::vector<uint8_t> left = Written(kPage, 4, 0);
  dir.WriteFile("HTODO.DAT", left);
  std::string script = "key t\n";
  for (int i = 0; i < 6; ++i) script += "key Down\n";
  ASSERT_EQ(RunProgram(dir, script + "key Enter\nkey u\ntype CALL ANN\nkey Enter\nkey Esc\n"), 0);
  const std::vector<uint8_t> after = dir.ReadFile("HTODO.DAT");
  ASSERT_EQ(after.size(), 16 * kPage);
  EXPECT_TRUE(std::equal(left.begin(), left.end(), after.begin()));
  EXPECT_EQ(std::string(after.begin() + 6 * kPage + 1, after.begin() + 6 * kPage + 9), "CALL ANN");
}

}  // namespace

namespace {

// A file the program cannot use stops it with its error number, and a line says which file and why.
TEST(StartUp, AFileThatCannotBeUsedIsNamedWithTheReason) {
  struct Case {
    const char* name;
    int code;
  };
  const Case cases[] = {
      {"HELP.DAT", 100}, {"icon3.img", 100}, {"HTODO.DAT", 5}, {"hpim.cfg", 5}, {"HDAILY.dat", 5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testsupport::TempDataDir dir;
    std::filesystem::create_directory(dir.PathOf(c.name));
    testing::internal::CaptureStderr();
    EXPECT_EQ(testsupport::RunProgram(dir, "key Esc\n"), c.code);
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(errors.ends_with(": " + dir.PathOf(c.name).string() + ": Is a directory\n" +
                                 "Runtime error " + std::to_string(c.code) + "\n"))
        << errors;
    EXPECT_TRUE(std::filesystem::is_directory(dir.PathOf(c.name)));
  }
}

}  // namespace

namespace {

TEST(DataDirectory, OneProgramAtATime) {
  testsupport::TempDataDir dir;
  // Another program holding the directory: a lock through a file description of its own.
  int other = ::open(dir.Path().c_str(), O_RDONLY | O_DIRECTORY);
  ASSERT_GE(other, 0);
  ASSERT_EQ(::flock(other, LOCK_EX | LOCK_NB), 0);
  testing::internal::CaptureStderr();
  EXPECT_EQ(testsupport::RunProgram(dir, "key Esc\n"), 75);
  std::string message = testing::internal::GetCapturedStderr();
  EXPECT_NE(message.find("in use by another Velmaro program"), std::string::npos) << message;
  EXPECT_TRUE(dir.FileNames().empty());
  // Once the holder is gone the directory is free again.
  ::close(other);
  EXPECT_EQ(testsupport::RunProgram(dir, "key Esc\n"), 0);
}

TEST(DataDirectory, MissingDirectoryIsNamed) {
  testsupport::TempDataDir dir;
  std::string missing = (dir.Path() / "nowhere").string();
  testing::internal::CaptureStderr();
  EXPECT_EQ(testsupport::RunProgram(dir, "key Esc\n", {"--data-dir", missing}), 1);
  std::string message = testing::internal::GetCapturedStderr();
  EXPECT_NE(message.find(missing), std::string::npos) << message;
  EXPECT_NE(message.find("No such file or directory"), std::string::npos) << message;
}

}  // namespace
