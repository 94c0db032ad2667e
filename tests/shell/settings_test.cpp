/*
 * Tests of the settings file: the defaults written byte for byte, reading line by line under the
 * number and text rules, a pending I/O error that blocks reading, a warning printed once, the
 * password line kept as read, letter-case lookup, and a failed write stopping the program. The
 * tests share the global ConfigSettings and store::IoError, so IoError is set before each read.
 * Test files are built from kDefaultFile by swapping single CR LF lines.
 */
#include "shell/settings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/files/files.h"
#include "platform/runtime/host.h"
#include "platform/text/password_hash.h"
#include "store/io_error.h"
#include "support/headless_session.h"
#include "support/temp_data_dir.h"

namespace {

using shell::ConfigSettings;
using shell::DefaultSettings;
using shell::Settings;

// The file the program writes when there is none, line by line.
const std::string kDefaultFile =
    "1\r\n0\r\n\r\n \r\n0\r\n\r\n9\r\n1\r\n0\r\n7\r\n0\r\n7\r\n8\r\n0\r\n4\r\n1\r\n6\r\n";

std::string FileText(const testsupport::TempDataDir& dir) {
  auto bytes = dir.ReadFile(shell::kSettingsFileName);
  return {bytes.begin(), bytes.end()};
}

// The default file with some of its lines (numbered from 1) replaced.
std::string DefaultFileWith(const std::map<int, std::string>& lines) {
  std::string text = kDefaultFile;
  for (const auto& [n, line] : lines) {
    size_t start = 0;
    // Skips n-1 line ends to reach line n; e.g. n = 3 in "1\r\n0\r\n\r\n..." lands at offset 6,
    // the empty password line. Only the text up to the next \r\n is replaced, so each line keeps
    // its ending and the replacements go in ascending line order.
    for (int i = 1; i < n; ++i) start = text.find("\r\n", start) + 2;
    text.replace(start, text.find("\r\n", start) - start, line);
  }
  return text;
}

class SettingsTest : public ::testing::Test {
 protected:
  void SetUp() override { testsupport::StartHeadless(""); }

  testsupport::TempDataDir dir;
};

TEST_F(SettingsTest, DefaultsAreWrittenByteForByteAndReadBack) {
  ConfigSettings = DefaultSettings();
  shell::WriteSettings();
  EXPECT_EQ(FileText(dir), kDefaultFile);
  // ConfigSettings is cleared before reading, so the read must restore every field from the file.
  ConfigSettings = {};
  shell::ReadSettings();
  EXPECT_EQ(ConfigSettings, DefaultSettings());
  EXPECT_EQ(store::IoError, 0);
}

TEST_F(SettingsTest, ReadingFollowsTheNumberAndTextRules) {
  struct Case {
    const char* name;
    std::string file;
    std::function<void(Settings&)> expect;  // changes to the default settings
    // The IoError the read is expected to leave behind; 0 when the file parses to its end.
    int pendingError;
  };
  const std::string longText(100, 'x');
  // Numbers wrap to the field's width: 257 on an 8-bit line is 257 - 256 = 1, 65545 on a 16-bit
  // line is 65545 - 65536 = 9, and -1 on an 8-bit line is 255. Leading blanks and a sign are
  // accepted, and text after a blank is ignored.
  const Case cases[] = {
      {"257 on an 8-bit line", DefaultFileWith({{1, "257"}}), [](Settings& s) { s.modemPort = 1; },
       0},
      {"65545 on a 16-bit line", DefaultFileWith({{7, "65545"}}),
       [](Settings& s) { s.backgroundPattern = 9; }, 0},
      {"negative on the signed line", DefaultFileWith({{17, "-3"}}),
       [](Settings& s) { s.plannerStartHour = -3; }, 0},
      {"negative on an 8-bit line", DefaultFileWith({{8, "-1"}}),
       [](Settings& s) { s.backgroundColor = 255; }, 0},
      {"blanks around a number", DefaultFileWith({{15, "  +2  rest"}}),
       [](Settings& s) { s.startupPopups = 2; }, 0},
      {"a short file", "2\r\n1\r\nabc\r\n",
       [](Settings& s) {
         // A file that ends early leaves every later setting 0 or empty, so the expectation starts
         // from an all-zero Settings rather than from the defaults.
         s = Settings{};
         s.modemPort = 2;
         s.dialMode = 1;
         s.password = "abc";
       },
       0},
      {"an empty number line takes the next line's number", DefaultFileWith({{8, ""}}),
       [](Settings& s) {
         s.backgroundColor = 0;  // from line 9; every later setting one line off
         s.backgroundPenColor = 7;
         s.pageColor = 0;
         s.pageTextColor = 7;
         s.titleBarColor = 8;
         s.menuBarColor = 0;
         s.mouseOff = 4;
         s.startupPopups = 1;
         s.phoneBookKind = 6;
         // The default file has 17 lines, so nothing is left for the last setting; it reads as 0,
         // and running out of lines leaves no error.
         s.plannerStartHour = 0;
       },
       0},
      {"an overlong text line is cut, the next line read",
       DefaultFileWith({{4, longText}, {5, "5"}}),
       [&longText](Settings& s) {
         // The 100-character line keeps its first 80 characters, and the rest is dropped rather
         // than carried over.
         s.reservedText = longText.substr(0, 80);
         s.spareNumber = 5;
       },
       0},
      {"a letter on line 8", DefaultFileWith({{8, "x"}}),
       [](Settings& s) {
         s = Settings{};
         s.modemPort = 1;
         s.reservedText = " ";
         s.backgroundPattern = 9;
       },
       106},
      {"a number followed by letters", DefaultFileWith({{2, "1x"}}),
       [](Settings& s) {
         s = Settings{};
         s.modemPort = 1;
       },
       106},
      {"a number beyond 32 bits", DefaultFileWith({{1, "4294967296"}}),
       [](Settings& s) { s = Settings{}; }, 106},
      {"bare line feeds and the end-of-file mark",
       "3\n1\n\n \n0\n\n5\n1\n0\n7\n0\n7\n8\n0\n4\n1\x1a"
       "9\n",
       [](Settings& s) {
         // Bare line feeds end lines too, and the \x1a mark ends the file: the 9 after it is never
         // read, so the last setting is 0 and no error is left.
         s.modemPort = 3;
         s.dialMode = 1;
         s.backgroundPattern = 5;
         s.plannerStartHour = 0;
       },
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    dir.WriteFile(shell::kSettingsFileName, c.file);
    // Cleared for each case, since an error left by the previous case would stop the read
    // altogether.
    store::IoError = 0;
    shell::ReadSettings();
    Settings expected = DefaultSettings();
    c.expect(expected);
    EXPECT_EQ(ConfigSettings, expected);
    EXPECT_EQ(store::IoError, c.pendingError);
  }
}

TEST_F(SettingsTest, NothingIsReadWhileAnErrorIsPending) {
  // A missing file leaves its error, and every setting 0 or empty.
  ConfigSettings = DefaultSettings();
  shell::ReadSettings();
  // A read that cannot start still clears ConfigSettings, so the defaults set above do not
  // survive.
  EXPECT_EQ(ConfigSettings, Settings{});
  EXPECT_EQ(store::IoError, platform::kFileNotFound);

  // An error an earlier operation left keeps a file that is there from being read.
  dir.WriteFile(shell::kSettingsFileName, kDefaultFile);
  store::IoError = 0;
  // The pending error is set through the store, so the read sees it as left by an earlier
  // operation.
  store::StoreIoError(platform::kReadPastEnd);
  shell::ReadSettings();
  EXPECT_EQ(ConfigSettings, Settings{});
  EXPECT_EQ(store::IoError, platform::kReadPastEnd);
}

// The settings read as the rules say, and the user hears once where the file went wrong.
TEST_F(SettingsTest, AFileReadWithErrorsNamesItsFirstBadLineOnce) {
  struct Case {
    const char* name;
    std::string file;
    std::string warning;
  };
  // The cases cover CR LF, bare LF and bare CR line ends, and lines are numbered the same way
  // under each. A lone sign and a number followed by letters both count as no number.
  const Case cases[] = {
      {"a letter on line 8", DefaultFileWith({{8, "x"}, {9, "y"}}),
       " line 8: \"x\" is no number; it and every setting after it read as 0 or empty\n"},
      {"bare line feeds", "3\n1\n\n \n0\n\n+5a\n1\n", " line 7: \"+5a\" is no number"},
      {"a lone carriage return", "3\r1\r\r \r0\r\r9\r1\r0\r7\r0\r7\r8\r0\r-\r",
       " line 15: \"-\" is no number"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    dir.WriteFile(shell::kSettingsFileName, c.file);
    testing::internal::CaptureStderr();
    // Three reads of the same bad file, each with IoError reset, must still give only one warning
    // line.
    for (int read = 0; read < 3; ++read) {
      store::IoError = 0;
      shell::ReadSettings();
    }
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_EQ(store::IoError, platform::kInvalidNumber);
    // The warning starts with the file's full path, followed by the line number and the bad text.
    EXPECT_NE(errors.find(dir.PathOf(shell::kSettingsFileName).string() + c.warning),
              std::string::npos)
        << errors;
    // Exactly one newline on stderr means a single warning for all three reads.
    EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
  }

  // A good file says nothing.
  dir.WriteFile(shell::kSettingsFileName, kDefaultFile);
  testing::internal::CaptureStderr();
  store::IoError = 0;
  shell::ReadSettings();
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST_F(SettingsTest, ThePasswordLineIsWrittenBackAsRead) {
  // Shifted characters run past 127; blanks at either end belong to the password.
  std::string stored =
      " \x80\xfe"
      "abc ";
  dir.WriteFile(shell::kSettingsFileName, DefaultFileWith({{3, stored}}));
  shell::ReadSettings();
  EXPECT_EQ(ConfigSettings.password, stored);
  ConfigSettings.backgroundPattern = 4;
  shell::WriteSettings();
  EXPECT_EQ(FileText(dir), DefaultFileWith({{3, stored}, {7, "4"}}));
}

TEST_F(SettingsTest, TheFileIsFoundInAnyLetterCase) {
  dir.WriteFile("HPIM.CFG", DefaultFileWith({{1, "2"}}));
  EXPECT_TRUE(shell::SettingsFileExists());
  shell::ReadSettings();
  EXPECT_EQ(ConfigSettings.modemPort, 2);
  shell::WriteSettings();
  // The write goes to the upper-case file already there rather than making another file beside it.
  EXPECT_EQ(dir.FileNames(), std::vector<std::string>{"HPIM.CFG"});
}

TEST_F(SettingsTest, ExistenceIgnoresAnErrorLeftByReading) {
  EXPECT_FALSE(shell::SettingsFileExists());
  dir.WriteFile(shell::kSettingsFileName, DefaultFileWith({{8, "x"}}));
  shell::ReadSettings();
  ASSERT_EQ(store::IoError, platform::kInvalidNumber);
  // The existence check reports the file despite the pending 106 and leaves IoError at 0.
  EXPECT_TRUE(shell::SettingsFileExists());
  EXPECT_EQ(store::IoError, 0);
}

TEST_F(SettingsTest, AFailedWriteStopsTheProgram) {
  // The data directory gone: there is no path to write the file in.
  platform::SetDataDirectory((dir.Path() / "missing").string());
  ConfigSettings = DefaultSettings();
  // A failed write throws platform::ExitProgram, marked as a runtime error with the path-not-found
  // code; returning normally fails the test.
  try {
    shell::WriteSettings();
    ADD_FAILURE() << "the write went on";
  } catch (const platform::ExitProgram& exit) {
    EXPECT_TRUE(exit.runtimeError);
    EXPECT_EQ(exit.code, platform::kPathNotFound);
  }
}

TEST(SettingsF5, RewritesOnlyThePatternLine) {
  testsupport::TempDataDir dir;
  // A password, so the start-up asks for it and F5 must keep the line as it was.
  const std::string stored = platform::HashPassword("abc");
  dir.WriteFile(shell::kSettingsFileName, DefaultFileWith({{3, stored}, {7, "3"}}));
  // The script types the password, passes the start-up check with Enter, presses F5 and leaves
  // with Esc. The program must end with code 0.
  EXPECT_EQ(testsupport::RunProgram(dir, "type abc\nkey Enter\nkey F5\nkey Esc\n"), 0);
  // The hashed password line must come back unchanged; only the pattern line moves from 3 to 4.
  EXPECT_EQ(FileText(dir), DefaultFileWith({{3, stored}, {7, "4"}}));
}

}  // namespace
