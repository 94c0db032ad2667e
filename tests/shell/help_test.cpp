#include "shell/help.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/display/console.h"
#include "platform/display/graphics.h"
#include "platform/display/input.h"
#include "platform/files/files.h"
#include "shell/screen_checks.h"
#include "support/glyphs.h"
#include "support/headless_session.h"
#include "support/temp_data_dir.h"
#include "ui/input_event.h"
#include "ui/primitives.h"

namespace {

using shell_tests::FirstDifference;
using test_support::ScreenPicture;

struct Text {
  int x;
  int y;
  std::string text;
};

// The help box region: the box with its shadow and a little of what lies right of it.
std::string BoxPicture() { return ScreenPicture(40, 50, 600, 271); }

// The box as it must look holding the given texts, drawn on a screen of colour 15.
std::string ExpectedBox(const std::vector<Text>& texts) {
  platform::ResetGraphics();
  ui::FillPanel(0, 0, 639, 349, 0, 15, ui::kSolidFill);
  ui::FillPanel(50, 60, 610, 320, 0, 0, ui::kSolidFill);
  ui::FillPanel(40, 50, 600, 310, 0, 7, ui::kSolidFill);
  platform::Rectangle(42, 52, 598, 308);
  for (const Text& text : texts) platform::OutTextXY(text.x, text.y, text.text);
  return BoxPicture();
}

std::string ShownBox(int page) {
  platform::ResetGraphics();
  ui::FillPanel(0, 0, 639, 349, 0, 15, ui::kSolidFill);
  shell::ShowHelp(page);
  return BoxPicture();
}

class HelpTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::StartHeadless("");
    previousResources_ = platform::ResourceDirectory();
    platform::SetResourceDirectory("");
  }
  void TearDown() override { platform::SetResourceDirectory(previousResources_); }

  void Load(const std::string& helpFile) {
    dir.WriteFile("HELP.DAT", helpFile);
    shell::LoadHelp();
  }

  testsupport::TempDataDir dir;

 private:
  std::string previousResources_;
};

TEST_F(HelpTest, PagesAreFoundByTheirMarksAndDrawnLineByLine) {
  Load(
      "never shown$01\r\nFIRST LINE\r\nSECOND\r\n"
      "$02\r\nTHIRD\r\n"
      "$03\rAB\rCD\nEF\r\n"
      "$04\r$");
  struct Case {
    int page;
    std::vector<Text> texts;
  };
  const Case cases[] = {
      // The line feed after the header takes a position: every line begins at x = 58.
      {1, {{58, 50, "FIRST LINE"}, {58, 59, "SECOND"}}},
      {2, {{58, 50, "THIRD"}}},
      // Without line feeds lines begin at x = 50; a line feed alone is a blank position.
      {3, {{50, 50, "AB"}, {50, 59, "CD"}, {74, 59, "EF"}}},
      // Marks four bytes apart: the second mark is the page's only character.
      {4, {{50, 50, "$"}}},
      // Past the last mark there is no text to show.
      {5, {}},
      {6, {}},
      {255, {}},
      {0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.page);
    const std::string shown = ShownBox(c.page);
    EXPECT_EQ(FirstDifference(shown, ExpectedBox(c.texts)), "");
  }
}

TEST_F(HelpTest, LinesAreNotWrappedAtTheBox) {
  Load("$01\r\n" + std::string(70, 'W') + "\r\n$");
  ShownBox(1);
  // The 70th character stands at x = 58 + 69 * 8 = 610, right of the box's edge at 600.
  int black = 0;
  for (int y = 50; y < 58; ++y) {
    for (int x = 611; x < 618; ++x) black += platform::GetPixel(x, y) == 0;
  }
  EXPECT_GT(black, 0);
}

TEST_F(HelpTest, APageWithoutAnEndMarkRunsToTheLastPosition) {
  std::string file = "$01\r\n";
  std::vector<Text> expected;
  for (int line = 0; line < 20; ++line) {
    file += std::string(60, 'A' + line) + "\r\n";
    expected.push_back({58, 50 + 9 * line, std::string(60, 'A' + line)});
  }
  Load(file);
  EXPECT_EQ(FirstDifference(ShownBox(1), ExpectedBox(expected)), "");
}

TEST_F(HelpTest, OnlyTheFirst7001BytesAreRead) {
  std::string file = "$01\r\n" + std::string(7100, 'A');
  file[7000] = 'Z';
  file[7001] = '$';
  Load(file);
  EXPECT_EQ(shell::HelpText[7000], 'Z');
  // Without the byte after it the page has no end in the buffer: drawing stops at its last byte.
  ShownBox(1);
}

TEST_F(HelpTest, TheDataDirectoryComesBeforeTheInstalledResources) {
  testsupport::TempDataDir resources;  // becomes the data directory; the test's own is wanted
  platform::SetDataDirectory(dir.Path().string());
  platform::SetResourceDirectory(resources.Path().string());
  resources.WriteFile("HELP.DAT", "$01\r\nINSTALLED\r\n$");
  shell::LoadHelp();
  EXPECT_EQ(FirstDifference(ShownBox(1), ExpectedBox({{58, 50, "INSTALLED"}})), "");
  dir.WriteFile("help.dat", "$01\r\nOWN\r\n$");
  shell::LoadHelp();
  EXPECT_EQ(FirstDifference(ShownBox(1), ExpectedBox({{58, 50, "OWN"}})), "");
}

TEST(MissingHelp, TellsTheUserWaitsForAKeyAndShowsOneMark) {
  testsupport::TempDataDir dir;
  testsupport::StartHeadless("key x\nkey y\n");
  const std::string previousResources = platform::ResourceDirectory();
  platform::SetResourceDirectory("");
  shell::LoadHelp();
  platform::SetResourceDirectory(previousResources);

  // Exactly one key was waited for.
  EXPECT_EQ(ui::InputEvent.keyChar, 'x');
  ASSERT_TRUE(platform::KeyWaiting());
  EXPECT_EQ(platform::ReadKey().ch, 'y');

  const std::string console = ScreenPicture(0, 0, 640, 350);
  const std::pair<int, const char*> lines[] = {
      {12, "HELP.DAT FILE NOT FOUND IN CURRENT DIRECTORY"},
      {14, "     HELP SCREENS WILL NOT BE AVAILABLE"},
      {16, "       PRESS ANY KEY TO CONTINUE"},
  };
  platform::ResetGraphics();
  for (const auto& [row, text] : lines) {
    for (int i = 0; text[i]; ++i) {
      platform::DrawConsoleGlyph((15 + i) * 8, (row - 1) * 14, static_cast<uint8_t>(text[i]), 7, 0);
    }
  }
  EXPECT_EQ(FirstDifference(console, ScreenPicture(0, 0, 640, 350)), "");

  for (int page : {1, 3, 4, 9, 11, 255}) {
    SCOPED_TRACE(page);
    EXPECT_EQ(FirstDifference(ShownBox(page), ExpectedBox({{50, 50, "$"}})), "");
  }
}

TEST(HelpKey, ShowsPageOneOverTheMainScreen) {
  testsupport::TempDataDir dir;
  dir.WriteFile("HELP.DAT", "$01\r\nMAIN PAGE\r\n$02\r\nOTHER\r\n$");
  const std::string shot = dir.PathOf("help.png").string();
  ASSERT_EQ(testsupport::RunProgram(dir, "key h\nscreenshot " + shot + "\nkey Esc\nkey Esc\n"), 0);
  auto pixels = shell_tests::ReadScreenshot(shot);
  ASSERT_TRUE(pixels.has_value());
  platform::Pixels() = *pixels;
  // The box itself; what shows around it is the main screen's.
  const std::string shown = ScreenPicture(40, 50, 561, 261);
  ExpectedBox({{58, 50, "MAIN PAGE"}});
  EXPECT_EQ(FirstDifference(shown, ScreenPicture(40, 50, 561, 261)), "");
}

}  // namespace
