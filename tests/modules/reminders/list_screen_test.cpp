// The list screens and entry pages of both lists, at chosen points.
#include <gtest/gtest.h>

#include <string>

#include "modules/reminders/list_test_support.h"
#include "modules/reminders/reminders.h"
#include "modules/todo/todo.h"
#include "platform/display/graphics.h"
#include "support/temp_data_dir.h"

namespace {

using list_tests::ShowsText;
using platform::GetPixel;

// One entry per list: the functions that draw it, the variable holding the current entry's index,
// and the colours and positions where the two lists differ. band is the header and line-box
// colour, 4 for reminders and 1 for the to-do list.
struct ListLook {
  const char* name;
  const char* fileName;
  void (*listScreen)();
  void (*pageFrame)();
  void (*drawPage)();
  int* currentEntry;
  int band;
  const char* screenTitle;
  int titleFieldRight;
  int shadowBottom;
  const char* headerWord;
  int headerWordX;
  int updateX;  // of "UPDATE ?"
};

const ListLook kLooks[] = {
    {"Reminders", "HREMIND.DAT", reminders::ReminderListScreen, reminders::ReminderPageFrame,
     reminders::DrawReminderPage, &reminders::currentEntry, 4, "    REMINDER", 480, 312, "DATE", 91,
     499},
    {"Todo", "HTODO.DAT", todo::TodoListScreen, todo::TodoPageFrame, todo::DrawTodoPage,
     &todo::currentEntry, 1, "    TODO LIST", 450, 310, "SUBJECT", 75, 475},
};

// Lets gtest print a parameter by its list name.
void PrintTo(const ListLook& look, std::ostream* out) { *out << look.name; }

class ListScreenTest : public ::testing::TestWithParam<ListLook> {
 protected:
  // Fifteen entries are written into a 16-record file, so record 16 stays empty. The headless
  // session starts only after the file is written.
  void SetUp() override {
    std::vector<list_tests::Entry> entries;
    for (int n = 1; n <= 15; ++n) entries.push_back({"ENTRY " + std::to_string(n), "TEXT"});
    dir.WriteFile(GetParam().fileName, list_tests::PageFileBytes(entries));
    list_tests::StartSession("");
  }

  testsupport::TempDataDir dir;
};

TEST_P(ListScreenTest, ListScreen) {
  const ListLook& look = GetParam();
  look.listScreen();
  // Bars, separators and their texts.
  EXPECT_EQ(GetPixel(100, 5), 7);
  EXPECT_EQ(GetPixel(300, 345), 7);
  EXPECT_EQ(GetPixel(35, 5), 0);
  EXPECT_EQ(GetPixel(615, 5), 0);
  EXPECT_EQ(GetPixel(20, 340), 0);
  EXPECT_EQ(GetPixel(615, 340), 0);
  EXPECT_TRUE(ShowsText(5, 2, "ESC", 0, 7));
  EXPECT_TRUE(ShowsText(250, 2, look.screenTitle, 0, 7));
  EXPECT_TRUE(ShowsText(50, 340, "BUSINESS VELMARO 4.0", 0, 7));
  EXPECT_EQ(GetPixel(350, 25), 8);
  EXPECT_EQ(GetPixel(30, 40), 1);
  // The menu buttons: faces, hot letters.
  for (int x : {12, 82, 162, 248}) EXPECT_EQ(GetPixel(x, 19), 7) << x;
  EXPECT_TRUE(ShowsText(23, 21, "elp", 0, 7));
  // The tips of the down and up triangles.
  EXPECT_EQ(GetPixel(430, 29), 0);
  EXPECT_EQ(GetPixel(460, 21), 0);
  EXPECT_EQ(GetPixel(430, 24), 7);
  // The page: shadow, header band, rulings, labels and titles.
  EXPECT_EQ(GetPixel(590, 320), 0);
  EXPECT_EQ(GetPixel(300, 50), look.band);
  EXPECT_EQ(GetPixel(65, 200), 0);
  EXPECT_EQ(GetPixel(95, 200), 0);
  EXPECT_EQ(GetPixel(575, 200), 0);
  EXPECT_EQ(GetPixel(300, 62), 0);
  EXPECT_EQ(GetPixel(300, 310), 0);
  // Entry n is drawn at y = 70 + 16 * (n - 1), so entry 15 is at y 294. Its number takes two
  // columns, with a leading space below 10.
  for (int n = 1; n <= 15; ++n) {
    SCOPED_TRACE(n);
    const int y = 70 + 16 * (n - 1);
    EXPECT_TRUE(ShowsText(70, y, (n < 10 ? " " : "") + std::to_string(n), 0, 7));
    EXPECT_TRUE(ShowsText(105, y, "ENTRY " + std::to_string(n), 0, 7));
    // The touching line boxes in the band colour.
    EXPECT_EQ(GetPixel(98, y), look.band);
    EXPECT_EQ(GetPixel(572, y), look.band);
    // y + 11 is the bottom edge of each line box.
    EXPECT_EQ(GetPixel(300, y + 11), look.band);
  }
  EXPECT_EQ(GetPixel(300, 65), look.band);
  // The black bar inside the first box only.
  EXPECT_EQ(GetPixel(99, 66), 0);
  EXPECT_EQ(GetPixel(571, 80), 0);
  EXPECT_EQ(GetPixel(300, 82), 7);
  EXPECT_EQ(GetPixel(99, 82), 7);
}

TEST_P(ListScreenTest, EntryPage) {
  const ListLook& look = GetParam();
  *look.currentEntry = 4;
  look.pageFrame();
  look.drawPage();
  EXPECT_EQ(GetPixel(300, 46), look.band);
  // Just inside the title field's right edge the pixel is white (7). The edge itself is black, and
  // two pixels further out the band colour shows.
  EXPECT_EQ(GetPixel(look.titleFieldRight - 1, 55), 7);
  EXPECT_EQ(GetPixel(look.titleFieldRight, 55), 0);
  EXPECT_EQ(GetPixel(look.titleFieldRight + 2, 55), look.band);
  EXPECT_TRUE(ShowsText(look.headerWordX, 53, look.headerWord, 7, look.band));
  EXPECT_TRUE(ShowsText(look.updateX, 53, "UPDATE ?", 7, look.band));
  EXPECT_TRUE(ShowsText(152, 52, "ENTRY 5", 0, 7));
  EXPECT_TRUE(ShowsText(72, 72, "T", 0, 7));
  // Outlines, the page and its shadows on the desktop.
  EXPECT_EQ(GetPixel(53, 200), 0);
  EXPECT_EQ(GetPixel(577, 200), 0);
  EXPECT_EQ(GetPixel(50, 200), 0);
  EXPECT_EQ(GetPixel(300, 66), 0);
  EXPECT_EQ(GetPixel(300, 200), 7);
  EXPECT_EQ(GetPixel(300, 310), 0);
  EXPECT_EQ(GetPixel(300, 320), 1);
  // The shadow reaches y 312 for reminders but only 310 for the to-do list. So (593, 311) is black
  // for reminders and desktop colour 1 for the to-do list, while y 313 is desktop colour for both.
  EXPECT_EQ(GetPixel(593, 311), look.shadowBottom >= 311 ? 0 : 1);
  EXPECT_EQ(GetPixel(593, look.shadowBottom), 0);
  EXPECT_EQ(GetPixel(593, 313), 1);
}

TEST_P(ListScreenTest, AnEntryTheFileLacksIsNotDrawn) {
  const ListLook& look = GetParam();
  // The file holds a single record, so every later entry is absent from it.
  dir.WriteFile(look.fileName, list_tests::PageFileBytes({{"ONLY ONE", "TEXT"}}, 1));
  look.listScreen();
  EXPECT_TRUE(ShowsText(105, 70, "ONLY ONE", 0, 7));
  // For an entry the file lacks, its row shows only blanks over white.
  EXPECT_TRUE(ShowsText(105, 86, "        ", 0, 7));
  *look.currentEntry = 1;
  look.pageFrame();
  look.drawPage();
  // Entry 1 points at the absent second record, so the title and body are drawn as blanks.
  EXPECT_TRUE(ShowsText(152, 52, "        ", 0, 7));
  EXPECT_TRUE(ShowsText(72, 72, "    ", 0, 7));
}

INSTANTIATE_TEST_SUITE_P(Lists, ListScreenTest, ::testing::ValuesIn(kLooks),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
