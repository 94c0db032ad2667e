/*
 * Tests of app::Utilities, which runs a utility program found in the data directory or else on
 * PATH, then rereads the settings file and redraws the main screen. Most tests write a shell
 * script as the utility, set PATH with ScopedEnv, start a headless session through
 * StartOnMainScreen, call Utilities and then check the settings in memory, screen pixels and any
 * note file the script left. The last test runs the built program as a child process with an empty
 * PATH, so that the program's own settings menu, fed on standard input, takes the utility's place.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/backup.h"
#include "app/main_screen.h"
#include "platform/display/graphics.h"
#include "shell/screen_checks.h"
#include "shell/settings.h"
#include "shell/shell_state.h"
#include "support/child_run.h"
#include "support/headless_session.h"
#include "support/scoped_env.h"
#include "support/stand_in_program.h"
#include "support/temp_data_dir.h"

namespace {

std::string Text(const std::vector<uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }

// A point of the desktop that no icon covers while the icons are off.
constexpr int kDesktopX = 320;
constexpr int kDesktopY = 200;

// A session on the main screen with a solid desktop, its settings read from dir.
void StartOnMainScreen(const testsupport::TempDataDir& dir, const std::string& settings) {
  // The file is written before ReadSettings so that ConfigSettings comes from it; livePattern 1
  // and iconsOff then leave the pixel at kDesktopX, kDesktopY showing the plain desktop colour.
  dir.WriteFile(shell::kSettingsFileName, settings);
  testsupport::StartHeadless("");
  shell::ReadSettings();
  shell::livePattern = 1;
  app::iconsOff = true;
}

TEST(Utilities, SettingsChangedByTheUtilityTakeEffectButThePatternDoesNot) {
  testsupport::TempDataDir tools;
  testsupport::TempDataDir dir;
  const std::string changed = testsupport::SettingsFileWith({{7, "5"}, {8, "4"}, {13, "2"}});
  // The utility leaves a note of its argument and working directory, and rewrites the settings.
  std::string escaped;
  // CR and LF become the escapes \r and \n, so that printf in the script writes the same bytes
  // back into hpim.cfg.
  for (char ch : changed) escaped += ch == '\r' ? "\\r" : ch == '\n' ? "\\n" : std::string(1, ch);
  testsupport::WriteScript(
      tools.PathOf("util.exe"),
      "echo \"$1 $(pwd)\" > utility-ran.txt\nprintf '" + escaped + "' > hpim.cfg");
  // The tools folder comes first so that its util.exe is the one found on PATH.
  testsupport::ScopedEnv path("PATH", tools.Path().string() + ":/usr/bin:/bin");
  StartOnMainScreen(dir, testsupport::SettingsFileWith({{7, "1"}}));

  app::Utilities();

  shell::Settings expected = shell::DefaultSettings();
  expected.backgroundPattern = 5;
  expected.backgroundColor = 4;
  expected.menuBarColor = 2;
  EXPECT_EQ(shell::ConfigSettings, expected);
  // The file now holds pattern 5, yet the live pattern stays at 1 while both colours change.
  EXPECT_EQ(shell::livePattern, 1);
  EXPECT_EQ(platform::GetPixel(kDesktopX, kDesktopY), 4) << "the main screen in the new colour";
  EXPECT_EQ(platform::GetPixel(kDesktopX, 15), 2) << "the menu bar in the new colour";
  // The note holds the argument and the working directory; the latter is compared against the
  // canonical data directory path.
  EXPECT_EQ(Text(dir.ReadFile("utility-ran.txt")),
            std::string(shell::kUtilityArgument) + " " +
                std::filesystem::canonical(dir.Path()).string() + "\n");
}

TEST(Utilities, TheDataDirectoryComesBeforePathAndOnlyExecutablesCount) {
  struct Case {
    const char* name;
    const char* inDataDirectory;  // nullptr: none
    bool executable;
    const char* ran;
  };
  // Names in the data directory match whatever their letter case, and a file there that cannot run
  // ("MZ" with no execute bit) is passed over in favour of PATH.
  const Case cases[] = {
      {"one in the data directory, in capitals", "UTIL.EXE", true, "data"},
      {"one in the data directory in mixed case", "Util.Exe", true, "data"},
      {"a file there that cannot run", "util.exe", false, "path"},
      {"none in the data directory", nullptr, false, "path"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testsupport::TempDataDir tools;
    testsupport::TempDataDir dir;
    testsupport::WriteScript(tools.PathOf("UTIL.exe"), "echo path > utility-ran.txt");
    // The missing first entry is skipped, and the tool there is named UTIL.exe, yet it still runs
    // in the PATH cases.
    testsupport::ScopedEnv path("PATH", "/nonexistent:" + tools.Path().string());
    if (c.inDataDirectory) {
      if (c.executable) {
        testsupport::WriteScript(dir.PathOf(c.inDataDirectory), "echo data > utility-ran.txt");
      } else {
        dir.WriteFile(c.inDataDirectory, "MZ");
      }
    }
    StartOnMainScreen(dir, testsupport::SettingsFileWith({}));
    app::Utilities();
    EXPECT_EQ(Text(dir.ReadFile("utility-ran.txt")), std::string(c.ran) + "\n");
  }
}

TEST(Utilities, WithNoUtilityAnywhereNothingRunsAndTheMainScreenComesBack) {
  testsupport::TempDataDir emptyPath;
  testsupport::TempDataDir dir;
  testsupport::ScopedEnv path("PATH", emptyPath.Path().string());
  StartOnMainScreen(dir, testsupport::SettingsFileWith({}));
  // Settings changed in memory only are replaced by the file's again.
  shell::ConfigSettings.backgroundColor = 5;
  const std::vector<std::string> before = dir.FileNames();

  app::Utilities();

  // No note or other file appears, since nothing ran.
  EXPECT_EQ(dir.FileNames(), before);
  EXPECT_EQ(shell::ConfigSettings, shell::DefaultSettings());
  EXPECT_EQ(platform::GetPixel(kDesktopX, kDesktopY), 1);
  EXPECT_EQ(platform::GetPixel(450, 5), 7) << "the top bar";
}

TEST(Utilities, OurOwnSettingsUtilityStandsInWithItsMenu) {
  testsupport::TempDataDir emptyPath;
  testsupport::TempDataDir dir;
  dir.WriteFile(shell::kSettingsFileName, testsupport::SettingsFileWith({{7, "1"}}));
  const std::string script = dir.PathOf("keys.script").string();
  const std::string shot = dir.PathOf("after.png").string();
  dir.WriteFile("keys.script", "key m\nkey u\nscreenshot " + shot + "\n");
  testsupport::ChildOptions options;
  options.input = "8\n4\nq\n";  // the desktop colour becomes red
  options.environment = {{"PATH", emptyPath.Path().string()}};
  const testsupport::ChildResult result =
      testsupport::RunChild({VELMARO_BINARY, "off", "--headless", "--script", script, "--data-dir",
                             dir.Path().string(), "--date", "1993-03-05"},
                            options);
  EXPECT_EQ(result.exitCode, 0) << result.errors;
  EXPECT_NE(result.output.find("backgroundColor"), std::string::npos) << result.output;
  EXPECT_EQ(Text(dir.ReadFile(shell::kSettingsFileName)),
            testsupport::SettingsFileWith({{7, "1"}, {8, "4"}}));
  const auto screen = shell_tests::ReadScreenshot(shot);
  ASSERT_TRUE(screen.has_value());
  // The screenshot is a flat array, indexed as row times kScreenWidth plus column.
  EXPECT_EQ((*screen)[kDesktopY * platform::kScreenWidth + kDesktopX], 4);
}

}  // namespace
