// The two books, entered from the main screen: each with its own file, title, colour and help.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "modules/journal/journal_fixture.h"
#include "platform/display/graphics.h"
#include "shell/help.h"
#include "shell/screen_checks.h"
#include "support/headless_session.h"

namespace {

using journal_test::JournalTest;
using journal_test::MakePage;
using journal_test::PageBytes;
using journal_test::TextShown;

// Pixels of the help box and its shadow where screen differs from help page `page` as ShowHelp
// draws it.
int HelpDifferences(const platform::Framebuffer& screen, int page) {
  shell::ShowHelp(page);
  int differences = 0;
  for (int y = 50; y <= 320; ++y) {
    for (int x = 40; x <= 610; ++x) {
      const bool inBox = (x <= 600 && y <= 310) || (x >= 50 && y >= 60);
      differences += inBox && screen[y * platform::kScreenWidth + x] != platform::GetPixel(x, y);
    }
  }
  return differences;
}

struct BookCase {
  const char* key;
  const char* file;
  const char* otherFile;
  const char* title;
  int stripColor;
  int helpPage;
};

TEST_F(JournalTest, EachBookHasItsFileTitleColourAndHelpPage) {
  const BookCase cases[] = {{"j", "HJOURNAL.DAT", "HINFO.DAT", "   JOURNAL", 1, 6},
                            {"i", "HINFO.DAT", "HJOURNAL.DAT", "   INFOBASE", 4, 11}};
  for (const BookCase& c : cases) {
    testsupport::TempDataDir data;
    const std::string shot = data.PathOf("screen.png").string();
    const std::string help = data.PathOf("help.png").string();
    ASSERT_EQ(testsupport::RunProgram(data, std::string("key ") + c.key + "\nscreenshot " + shot +
                                                "\nkey h\nscreenshot " + help +
                                                "\nkey Space\nkey a\ntype Hi\nkey Esc\nkey Esc\n"),
              0);

    // Start-up made both books with one empty page; only this one has grown.
    EXPECT_EQ(data.ReadFile(c.otherFile), PageBytes(MakePage(""))) << c.file;
    std::vector<uint8_t> expected = PageBytes(MakePage(""));
    const std::vector<uint8_t> added = PageBytes(MakePage("", {{1, "Hi"}}));
    expected.insert(expected.end(), added.begin(), added.end());
    EXPECT_EQ(data.ReadFile(c.file), expected) << c.file;

    auto screen = shell_tests::ReadScreenshot(shot);
    ASSERT_TRUE(screen) << c.file;
    EXPECT_TRUE(TextShown(*screen, 250, 2, c.title, 0)) << c.file;
    EXPECT_TRUE(TextShown(*screen, 5, 2, "ESC", 0)) << c.file;
    EXPECT_EQ((*screen)[55 * platform::kScreenWidth + 300], c.stripColor) << c.file;

    // The help page the program drew is the one ShowHelp draws for the book's number.
    auto helpScreen = shell_tests::ReadScreenshot(help);
    ASSERT_TRUE(helpScreen) << c.file;
    EXPECT_EQ(HelpDifferences(*helpScreen, c.helpPage), 0) << c.file;
    EXPECT_GT(HelpDifferences(*helpScreen, 6 + 11 - c.helpPage), 0) << c.file;
  }
}

}  // namespace
