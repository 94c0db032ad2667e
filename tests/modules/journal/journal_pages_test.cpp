// Paging, adding, updating, deleting and moving pages of a book.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "modules/journal/journal_fixture.h"
#include "platform/display/graphics.h"

namespace {

using journal_test::JournalTest;
using journal_test::kPageTextColor;
using journal_test::MakePage;
using journal_test::PageBytes;
using journal_test::TextShown;

constexpr char kBook[] = "HJOURNAL.DAT";

std::vector<uint8_t> BlankedBytes(store::PageRecord page) {
  std::fill(std::begin(page.body), std::end(page.body), 0);
  return PageBytes(page);
}

class JournalPagesTest : public JournalTest {
 protected:
  // Three pages whose first characters are A, B and C; the first also has text in column 2, so
  // a page drawn over it without the frame would show both.
  const std::vector<store::PageRecord> pages = {
      MakePage("first", {{0, "Z"}, {1, "AA"}, {500, "one"}}),
      MakePage("second", {{1, "B"}, {500, "two"}}), MakePage("third", {{1, "C"}})};
  void SetUp() override { WriteBook(kBook, pages); }

  // Counter and first line as the screenshot shows them.
  void ExpectPageShown(int shot, int record, const std::string& firstLine) {
    const platform::Framebuffer screen = LoadShot(shot);
    // Column 20 carries the bar's black divider, so the label is checked from its letters.
    EXPECT_TRUE(TextShown(screen, 44, 340, "RECORD ", 0)) << "shot " << shot;
    EXPECT_TRUE(TextShown(screen, 120, 340, std::to_string(record), 0)) << "shot " << shot;
    EXPECT_TRUE(TextShown(screen, 450, 340, "TOTAL RECORDS", 0)) << "shot " << shot;
    EXPECT_TRUE(TextShown(screen, 570, 340, std::to_string(ReadBook(kBook).size()), 0))
        << "shot " << shot;
    for (size_t c = 0; c < firstLine.size(); ++c) {
      EXPECT_TRUE(TextShown(screen, 72 + 9 * c, 72, firstLine.substr(c, 1), kPageTextColor))
          << "shot " << shot << " column " << c;
    }
  }
};

TEST_F(JournalPagesTest, PagingKeysAndTrianglesStopAtBothEnds) {
  struct Step {
    const char* action;
    int record;
    const char* firstLine;
  };
  const Step steps[] = {
      {"", 1, "AA"},
      {"key PgDn", 2, "B "},
      {"key PgDn", 3, "C "},
      {"key PgDn", 3, "C "},
      {"key PgUp", 2, "B "},
      {"key PgUp", 1, "AA"},
      {"key PgUp", 1, "AA"},
      {"key End", 3, "C "},
      {"key Home", 1, "AA"},
      {"click 445 25 2", 2, "B "},  // any button on the down triangle
      {"click 475 25 1", 1, "AA"},  // up triangle
      {"click 400 40", 1, "AA"},    // below the menu bar: nothing
  };
  std::string script;
  for (size_t i = 0; i < std::size(steps); ++i)
    script += steps[i].action + std::string("\n") + Shot(i);
  Run(kBook, script);
  for (size_t i = 0; i < std::size(steps); ++i) {
    ExpectPageShown(i, steps[i].record, steps[i].firstLine);
  }
}

TEST_F(JournalPagesTest, AddAppendsAnEmptyPageUnderTheShownTitleAndShowsIt) {
  Run(kBook, "key a\nkey Esc\n" + Shot(0));
  const auto book = ReadBook(kBook);
  ASSERT_EQ(book.size(), 4u);
  EXPECT_EQ(book[3], BlankedBytes(pages[0]));
  ExpectPageShown(0, 4, "  ");
}

TEST_F(JournalPagesTest, AddKeepsWhatWasTypedAndLeavesTheOtherPages) {
  Run(kBook, "key End\nclick 100 25\ntype Hello\nkey Esc\n" + Shot(0));
  const auto book = ReadBook(kBook);
  ASSERT_EQ(book.size(), 4u);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(book[i], PageBytes(pages[i]));
  EXPECT_EQ(book[3], PageBytes(MakePage("third", {{1, "Hello"}})));
  ExpectPageShown(0, 4, "Hello");
}

TEST_F(JournalPagesTest, UpdateWritesTheShownPageInPlace) {
  Run(kBook, "key PgDn\nkey u\ntype Hi\nkey Esc\n" + Shot(0));
  const auto book = ReadBook(kBook);
  ASSERT_EQ(book.size(), 3u);
  EXPECT_EQ(book[0], PageBytes(pages[0]));
  EXPECT_EQ(book[1], PageBytes(MakePage("second", {{1, "HiB"}, {500, "two"}})));
  EXPECT_EQ(book[2], PageBytes(pages[2]));
  ExpectPageShown(0, 2, "HiB");
}

TEST_F(JournalPagesTest, DeleteBlanksTheWholeBodyOnYesOnly) {
  struct Case {
    const char* answer;
    bool blanked;
  };
  for (const Case& c : {Case{"y", true}, Case{"Y", true}, Case{"n", false}, Case{"Space", false}}) {
    WriteBook(kBook, pages);
    Run(kBook, std::string("key d\nkey ") + c.answer + "\n");
    const auto book = ReadBook(kBook);
    ASSERT_EQ(book.size(), 3u) << c.answer;
    EXPECT_EQ(book[0], c.blanked ? BlankedBytes(pages[0]) : PageBytes(pages[0])) << c.answer;
    EXPECT_EQ(book[1], PageBytes(pages[1])) << c.answer;
  }
}

TEST_F(JournalPagesTest, EscAtTheDeleteQuestionDoesNotLeave) {
  Run(kBook, "key d\n" + Shot(0) + "key Esc\nkey End\nkey d\nkey y\n");
  const auto book = ReadBook(kBook);
  EXPECT_EQ(book[0], PageBytes(pages[0]));
  EXPECT_EQ(book[2], BlankedBytes(pages[2]));
  const platform::Framebuffer question = LoadShot(0);
  EXPECT_TRUE(
      TextShown(question, 96, 120, "  DO YOU REALLY WANT TO DELETE THIS RECORD. [Y/N] ? ", 7));
}

TEST_F(JournalPagesTest, MoveCopiesTheShownPageOnlyOverAnEarlierPageThanTheLast) {
  struct Case {
    const char* keys;    // before the dialog
    const char* target;  // typed into it
    const char* answer;
    int from;  // the page copied, -1 when nothing may be written
    int to;
  };
  const Case cases[] = {
      {"", "2", "y", 0, 1},          {"", "  2", "Y", 0, 1},
      {"key End\n", "1", "y", 2, 0}, {"", "2", "n", -1, 0},
      {"", "3", "y", -1, 0},  // the last page is never a target
      {"", "0", "y", -1, 0},         {"", "two", "y", -1, 0},
      {"", "65538", "y", -1, 0},  // 16 bits would wrap it onto page 2
      {"", "-1", "y", -1, 0},
  };
  for (const Case& c : cases) {
    WriteBook(kBook, pages);
    const std::string label = std::string(c.keys) + c.target + "/" + c.answer;
    Run(kBook, std::string(c.keys) + "key m\ntype " + c.target + "\nkey Enter\n" + Shot(0) +
                   "key " + c.answer + "\n" + Shot(1));
    std::vector<store::PageRecord> expected = pages;
    if (c.from >= 0) expected[c.to] = pages[c.from];
    const auto book = ReadBook(kBook);
    ASSERT_EQ(book.size(), 3u) << label;
    for (int i = 0; i < 3; ++i)
      EXPECT_EQ(book[i], PageBytes(expected[i])) << label << " page " << i;
    EXPECT_TRUE(TextShown(LoadShot(0), 96, 118, "THIS WILL OVERWRITE RECORD NUMBER ", 7)) << label;
    // The view goes back to the first page.
    EXPECT_TRUE(TextShown(LoadShot(1), 120, 340, "1", 0)) << label;
  }
}

TEST_F(JournalPagesTest, EscOrAClickOnTheEscLabelLeaves) {
  for (const char* leave : {"key Esc", "click 20 5"}) {
    WriteBook(kBook, pages);
    Run(kBook, std::string(leave) + "\nkey a\ntype x\nkey Esc\n");
    EXPECT_EQ(ReadBook(kBook).size(), 3u) << leave;
  }
}

// Books that are not whole pages: the count leaves out a torn tail, and an empty book ends
// every walk through it at once.
TEST_F(JournalTest, BooksThatAreNotWholePagesStayWithinThePagesTheyHold) {
  std::vector<uint8_t> torn = PageBytes(MakePage("one", {{1, "A"}}));
  const std::vector<uint8_t> second = PageBytes(MakePage("two", {{1, "B"}}));
  torn.insert(torn.end(), second.begin(), second.end());
  torn.insert(torn.end(), 700, 'x');
  dir.WriteFile("HJOURNAL.DAT", torn);
  EXPECT_EQ(Run("HJOURNAL.DAT",
                "key End\nkey PgDn\n" + Shot(0) + "key f\ntype x\nkey Enter\nkey Space\n"),
            1);
  const platform::Framebuffer screen = LoadShot(0);
  EXPECT_TRUE(TextShown(screen, 120, 340, "2", 0));
  EXPECT_TRUE(TextShown(screen, 570, 340, "2", 0));
  EXPECT_EQ(dir.ReadFile("HJOURNAL.DAT"), torn);

  dir.WriteFile("HJOURNAL.DAT", std::vector<uint8_t>{});
  EXPECT_EQ(
      Run("HJOURNAL.DAT", "key End\nkey PgDn\nkey PgUp\nkey f\ntype zz\nkey Enter\nkey Space\n"),
      1);
  EXPECT_TRUE(dir.ReadFile("HJOURNAL.DAT").empty());
}

}  // namespace
