#include "app/backup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "app/main_screen.h"
#include "platform/display/graphics.h"
#include "shell/screen_checks.h"
#include "shell/settings.h"
#include "support/console_text.h"
#include "support/glyphs.h"
#include "support/headless_session.h"
#include "support/scoped_env.h"
#include "support/stand_in_program.h"
#include "support/temp_data_dir.h"
#include "ui/input_event.h"

namespace {

std::vector<std::string> NamesIn(const std::filesystem::path& directory) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(directory)) {
    names.push_back(entry.path().filename().string());
  }
  // Sorted so the comparison does not depend on directory order; dataFiles is already in byte
  // order ("Hnote" sorts after "HFACTS" because lowercase n comes after F).
  std::sort(names.begin(), names.end());
  return names;
}

// Whether (x, y) shows text in colour on black.
bool ShowsTitle(int x, int y, const std::string& text, int color) {
  // Each character cell is 8 by 8 pixels, so the compared strip is 8 pixels tall and 8 pixels wide
  // per character.
  const std::string shown = test_support::ScreenPicture(x, y, 8 * text.size(), 8);
  // The expected picture is drawn on the real screen over a black bar, then the saved pixels are
  // put back, so later checks see the screen as it was.
  const platform::Framebuffer saved = platform::Pixels();
  platform::SetFillStyle(1, 0);
  platform::Bar(x, y, x + 8 * text.size() - 1, y + 7);
  platform::SetColor(color);
  platform::OutTextXY(x, y, text);
  const std::string expected = test_support::ScreenPicture(x, y, 8 * text.size(), 8);
  platform::Pixels() = saved;
  return shown == expected;
}

TEST(Backup, CopiesEveryDatFileToDriveAAndKeepsTheKeyThatContinues) {
  // VELMARO_DRIVE_A is given no value for this test, and the copies are expected in "backup" under
  // the data directory.
  testsupport::ScopedEnv defaultDrive("VELMARO_DRIVE_A", std::nullopt);
  testsupport::TempDataDir dir;
  const std::vector<std::string> dataFiles = {"HDAILY.dat", "HELP.DAT", "HFACTS.DAT", "Hnote.dat",
                                              "mixed.Dat"};
  for (const std::string& name : dataFiles) dir.WriteFile(name, "contents of " + name);
  // The settings file, icon images and other files sit beside the .dat files to show that only
  // .dat names are copied.
  for (const char* other : {"hpim.cfg", "ICON1.IMG", "ICON10.IMG", "notes.txt"}) {
    dir.WriteFile(other, "not copied");
  }
  const std::string shot = dir.PathOf("backup.png").string();
  // The screenshot comes before u in the script, so the picture shows the screen that waits for a
  // key.
  testsupport::StartHeadless("screenshot " + shot + "\nkey u\n");
  // Default settings make the colours checked below predictable.
  shell::ConfigSettings = shell::DefaultSettings();
  app::DrawMainScreen();
  app::Backup();

  // Backup leaves the key that ended it in ui::InputEvent, so its caller can act on that key.
  EXPECT_EQ(ui::InputEvent.keyChar, 'u');
  ASSERT_TRUE(dir.Exists("backup"));
  EXPECT_EQ(NamesIn(dir.PathOf("backup")), dataFiles);
  for (const std::string& name : dataFiles) {
    EXPECT_EQ(dir.ReadFile("backup/" + name), dir.ReadFile(name)) << name;
  }

  const auto screen = shell_tests::ReadScreenshot(shot);
  ASSERT_TRUE(screen.has_value());
  platform::Pixels() = *screen;
  std::vector<std::string> console;
  // Rows 5 to 16 cover the heading, one line per copied file, the count, the prompt and two blank
  // rows after it.
  for (int row = 5; row <= 16; ++row) console.push_back(testsupport::ConsoleLineText(row));
  EXPECT_EQ(console, (std::vector<std::string>{"COPYING DATA FILES TO DRIVE A:", "", "HDAILY.dat",
                                               "HELP.DAT", "HFACTS.DAT", "Hnote.dat", "mixed.Dat",
                                               "        5 file(s) copied", "",
                                               "PRESS ANY KEY TO CONTINUE.", "", ""}));
  EXPECT_TRUE(ShowsTitle(250, 2, "BACKUP DATA FILES", 7));
  // The menu bar and the desktop are cleared to black, while the bottom bar keeps its light grey.
  EXPECT_EQ(platform::GetPixel(600, 20), 0) << "the menu bar is black";
  EXPECT_EQ(platform::GetPixel(600, 300), 0) << "the desktop is black";
  EXPECT_EQ(platform::GetPixel(600, 345), 7) << "the bottom bar stays";
}

TEST(Backup, AUAfterItRunsUtilitiesInTheSamePass) {
  testsupport::TempDataDir tools;
  testsupport::TempDataDir dir;
  testsupport::WriteScript(tools.PathOf("util.exe"), "echo \"$1\" > utility-ran.txt");
  testsupport::ScopedEnv path("PATH", tools.Path().string());
  testsupport::ScopedEnv defaultDrive("VELMARO_DRIVE_A", std::nullopt);
  // The keys choose the next menu, start the backup, and answer its prompt with u.
  ASSERT_EQ(testsupport::RunProgram(dir, "key m\nkey b\nkey u\n"), 0);
  // Either letter case of the copied note file is accepted.
  EXPECT_TRUE(dir.Exists("backup/HNOTE.DAT") || dir.Exists("backup/Hnote.dat"));
  const auto ran = dir.ReadFile("utility-ran.txt");
  // echo adds the newline after the argument.
  EXPECT_EQ(std::string(ran.begin(), ran.end()), std::string(shell::kUtilityArgument) + "\n");
}

}  // namespace
