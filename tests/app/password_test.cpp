#include "app/password.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/display/graphics.h"
#include "platform/runtime/host.h"
#include "platform/text/password_hash.h"
#include "shell/settings.h"
#include "support/glyphs.h"
#include "support/headless_session.h"
#include "support/temp_data_dir.h"

namespace {

const std::string kDefaultFile =
    "1\r\n0\r\n\r\n \r\n0\r\n\r\n9\r\n1\r\n0\r\n7\r\n0\r\n7\r\n8\r\n0\r\n4\r\n1\r\n6\r\n";

std::string Shifted(const std::string& plain) {
  std::string stored = plain;
  for (char& ch : stored) ch = static_cast<char>(static_cast<uint8_t>(ch) + app::kPasswordShift);
  return stored;
}

// The default settings with the given password line.
std::string SettingsWithPassword(const std::string& line) {
  return std::string(kDefaultFile).insert(6, line);
}

struct Outcome {
  int exitCode;
  bool reachedMainScreen;
  std::string errorOutput;
};

// Types keys at the prompt, then F5 and ESC: F5 rewrites the pattern line only when the
// password let the program on to the main screen.
Outcome Start(const std::string& passwordLine, const std::string& promptKeys) {
  testsupport::TempDataDir dir;
  const std::string settings = SettingsWithPassword(passwordLine);
  dir.WriteFile(shell::kSettingsFileName, settings);
  testing::internal::CaptureStderr();
  int code = testsupport::RunProgram(dir, promptKeys + "key F5\nkey Esc\n");
  std::string errors = testing::internal::GetCapturedStderr();
  auto bytes = dir.ReadFile(shell::kSettingsFileName);
  return {code, std::string(bytes.begin(), bytes.end()) != settings, errors};
}

TEST(Password, OnlyTheExactTextOpensTheProgram) {
  struct Case {
    const char* name;
    std::string passwordLine;
    std::string keys;
    bool opens;
  };
  const std::string hash = platform::HashPassword("Secret");
  ASSERT_EQ(hash.substr(0, 1), "$");
  const Case cases[] = {
      {"the password exactly", Shifted("Secret"), "type Secret\nkey Enter\n", true},
      {"a letter in the other case", Shifted("Secret"), "type secret\nkey Enter\n", false},
      {"a typo corrected with Backspace", Shifted("Secret"),
       "type Sx\nkey Backspace\ntype ecret\nkey Enter\n", false},
      {"an extended key typed along", Shifted("Secret"), "type Secret\nkey F1\nkey Enter\n", false},
      {"nothing typed", Shifted("Secret"), "key Enter\n", false},
      {"no Enter before the window closes", Shifted("Secret"), "type Secret\n", false},
      {"the hashed password", hash, "type Secret\nkey Enter\n", true},
      {"a wrong text for the hash", hash, "type Secreu\nkey Enter\n", false},
      {"the hash itself typed", hash, "type " + hash + "\nkey Enter\n", false},
      {"a character 0 against the hash", hash, "type Secret\nkey F1\nkey Enter\n", false},
      // A shifted password whose stored form starts with "$" is no hash libcrypt knows.
      {"a shifted form that starts with $", Shifted("!ab"), "type !ab\nkey Enter\n", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Outcome outcome = Start(c.passwordLine, c.keys);
    EXPECT_EQ(outcome.exitCode, 0);
    EXPECT_EQ(outcome.reachedMainScreen, c.opens);
    EXPECT_EQ(outcome.errorOutput, "");
  }
}

// A password kept in the old reversible form is stored as a salted hash once it has been typed
// right; the rest of the file keeps its bytes, wherever the reader found the password line.
TEST(Password, AShiftedPasswordIsStoredHashedOnceItOpensTheProgram) {
  struct Case {
    const char* name;
    std::string before;  // the shifted password between these
    std::string after;
  };
  const std::string rest = kDefaultFile.substr(6);
  const Case cases[] = {
      {"the default file", "1\r\n0\r\n", rest},
      {"odd but readable lines", " 1 \r\n+0\r\n",
       "\r\nanything "
       "\r\n0\r\n\t\r\n9\r\n1\r\n0\r\n7\r\n0\r\n7\r\n8\r\n0\r\n4\r\n1\r\n6\r\nextra\r\n"
       "\x1a"
       "after the end mark"},
      {"an empty line before a number", "1\r\n\r\n0\r\n", rest},
      {"line feeds only", "1\n0\n", "\n \n0\n\n9\n1\n0\n7\n0\n7\n8\n0\n4\n1\n6\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testsupport::TempDataDir dir;
    dir.WriteFile(shell::kSettingsFileName, c.before + Shifted("Secret") + c.after);
    ASSERT_EQ(testsupport::RunProgram(dir, "type Secret\nkey Enter\nkey Esc\n"), 0);
    const auto bytes = dir.ReadFile(shell::kSettingsFileName);
    const std::string upgraded(bytes.begin(), bytes.end());
    ASSERT_TRUE(upgraded.starts_with(c.before) && upgraded.ends_with(c.after)) << upgraded;
    const std::string line =
        upgraded.substr(c.before.size(), upgraded.size() - c.before.size() - c.after.size());
    EXPECT_TRUE(platform::IsPasswordHash(line)) << line;
    EXPECT_TRUE(platform::MatchesPasswordHash("Secret", line)) << line;

    // The hash opens the program from now on and stays as it is, F5 writing it back too.
    ASSERT_EQ(testsupport::RunProgram(dir, "type Secret\nkey Enter\nkey F5\nkey Esc\n"), 0);
    const auto again = dir.ReadFile(shell::kSettingsFileName);
    EXPECT_NE(std::string(again.begin(), again.end()).find("\n" + line + "\r\n"),
              std::string::npos);
    EXPECT_NE(again, bytes) << "F5 did not reach the main screen";
  }
}

TEST(Password, AnEmptyPasswordIsNeverAsked) {
  // Had the prompt taken the F5, the pattern line would be unchanged.
  Outcome outcome = Start("", "");
  EXPECT_EQ(outcome.exitCode, 0);
  EXPECT_TRUE(outcome.reachedMainScreen);
}

TEST(Password, ThePromptShowsNothingOfWhatIsTyped) {
  testsupport::TempDataDir dir;
  dir.WriteFile(shell::kSettingsFileName, SettingsWithPassword(Shifted("pw")));
  testsupport::StartHeadless("type pw\nkey Enter\n");
  app::AskPassword();
  const std::string before = test_support::ScreenPicture(150, 145, 351, 26);
  // The same prompt with nothing typed yet: the box looks the same after the whole password.
  testsupport::StartHeadless("key Enter\n");
  try {
    app::AskPassword();
    ADD_FAILURE() << "an empty text opened the program";
  } catch (const platform::ExitProgram& exit) {
    EXPECT_EQ(exit.code, 0);
    EXPECT_FALSE(exit.runtimeError);
  }
  EXPECT_EQ(test_support::ScreenPicture(150, 145, 351, 26), before);
  EXPECT_EQ(platform::GetPixel(10, 10), 1);
}

}  // namespace
