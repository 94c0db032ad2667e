// Searching a book: which pages are reported in which order, the two prompts, and the key that
// answered the last prompt going on through the module's commands.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "modules/journal/journal_fixture.h"
#include "platform/display/graphics.h"

namespace {

using journal_test::JournalTest;
using journal_test::MakePage;
using journal_test::PageBytes;
using journal_test::TextShown;

// Every case writes its pages to this book and runs the module on it, so the book's help and
// colours stay the same throughout.
constexpr char kBook[] = "HINFO.DAT";
// TextShown compares each character cell, so the leading spaces of both prompts are part of the
// expected text.
constexpr char kFound[] = "   FOUND. CONTINUE SEARCH [Y/N] ? ";
constexpr char kLastRecord[] = "      LAST RECORD - PRESS ANY KEY";
// Shown record numbers start at 1, so 0 can never be the record of a hit.
constexpr int kLast = 0;  // a prompt that is not a hit

using Texts = std::vector<std::pair<int, std::string>>;

// One search run: pages are written fresh, the keys in before move the view, and then Find is
// given the text.
struct FindCase {
  const char* name;
  std::vector<Texts> pages;
  const char* before;  // keys before Find
  const char* find;    // typed (UTF-8)
  // Keys pressed at the prompts, in order; every case lists exactly one answer per entry in
  // prompts.
  std::vector<const char*> answers;
  std::vector<int> prompts;  // the record shown at each hit, or kLast
  int finalRecord;           // on screen when the search is over
};

class JournalFindTest : public JournalTest {
 protected:
  // Each call replaces the whole book, titling every page "p", so cases in one loop never see each
  // other's pages.
  void WritePages(const std::vector<Texts>& texts) {
    std::vector<store::PageRecord> pages;
    for (const Texts& t : texts) pages.push_back(MakePage("p", t));
    WriteBook(kBook, pages);
  }
};

// In the first case, "xx ABC" on page 1 and "aBc" at position 5 on page 3 match "abc", but "ab c"
// on page 2 does not. The q at 1250 on page 4 is never reported, while positions 0, 973 and 1249
// are.
TEST_F(JournalFindTest, ReportsEveryHitInPageOrderAndEndsOnTheLastPage) {
  const FindCase cases[] = {
      {"a to z fold both ways",
       {{{1, "xx ABC"}}, {{1, "ab c"}}, {{5, "aBc"}}},
       "",
       "abc",
       {"y", "y", "Space"},
       {1, 3, kLast},
       1},
      {"capital text finds small letters",
       {{{1, "abc"}}},
       "",
       "ABC",
       {"y", "Space"},
       {1, kLast},
       1},
      {"accented letters match only themselves",
       {{{1, "\x90"}}, {{1, "\x82"}}, {{1, "E"}}, {{1, "e"}}},
       "",
       "é",
       {"y", "Space"},
       {2, kLast},
       1},
      {"position 0 and positions beyond the shown lines",
       {{{0, "q"}}, {{973, "q"}}, {{1249, "q"}}, {{1250, "q"}}},
       "",
       "q",
       {"y", "y", "y", "Space"},
       {1, 2, 3, kLast},
       1},
      {"the search starts at the first page",
       {{{1, "k"}}, {}, {{1, "k"}}},
       "key End\n",
       "k",
       {"y", "y", "Space"},
       {1, 3, kLast},
       1},
      {"no hit: the first page is shown again",
       {{{1, "one"}}, {{1, "two"}}},
       "key PgDn\n",
       "zzz",
       {"Space"},
       {kLast},
       1},
      {"two hits on one page ask twice",
       {{{1, "ab ab"}}, {{1, "ab"}}},
       "",
       "ab",
       {"y", "n"},
       {1, 1},
       1},
      {"N at the first of two hits ends the search",
       {{}, {{1, "ab ab"}}, {{1, "ab"}}},
       "",
       "ab",
       {"N"},
       {2},
       2},
      {"ESC at a hit ends the search", {{}, {{1, "ab"}}, {{1, "ab"}}}, "", "ab", {"Esc"}, {2}, 2},
  };
  for (const FindCase& c : cases) {
    WritePages(c.pages);
    // Find is started with f, and Enter ends the typed text; every prompt then waits for one key.
    std::string script = std::string(c.before) + "key f\ntype " + c.find + "\nkey Enter\n";
    for (size_t i = 0; i < c.answers.size(); ++i) {
      // The shot is taken before answer i is pressed, so shot i holds prompt i.
      script += Shot(i) + "key " + c.answers[i] + "\n";
    }
    // One shot after the last answer records where the search left the view.
    script += Shot(c.answers.size());
    // Each prompt beeps once, so the beep count equals the number of prompts, including a final
    // LAST RECORD.
    const int beeps = Run(kBook, script);
    EXPECT_EQ(beeps, static_cast<int>(c.prompts.size())) << c.name;
    for (size_t i = 0; i < c.prompts.size(); ++i) {
      const platform::Framebuffer screen = LoadShot(i);
      if (c.prompts[i] == kLast) {
        EXPECT_TRUE(TextShown(screen, 150, 340, kLastRecord, 4)) << c.name << " prompt " << i;
      } else {
        EXPECT_TRUE(TextShown(screen, 150, 340, kFound, 4)) << c.name << " prompt " << i;
        // At a hit the counter shows the page where the text was found.
        EXPECT_TRUE(TextShown(screen, 120, 340, std::to_string(c.prompts[i]), 0))
            << c.name << " prompt " << i;
      }
    }
    const platform::Framebuffer after = LoadShot(c.answers.size());
    EXPECT_TRUE(TextShown(after, 120, 340, std::to_string(c.finalRecord), 0)) << c.name;
    // The message area is cleared to the bar's colour.
    EXPECT_TRUE(TextShown(after, 200, 340, "      ", 4)) << c.name;
  }
}

// No beep means no prompt was shown at all, not even LAST RECORD.
TEST_F(JournalFindTest, EmptyTextSearchesNothing) {
  WritePages({{{1, "abc"}}});
  EXPECT_EQ(Run(kBook, "key f\nkey Enter\n"), 0);
}

// The console glyph ch, light grey on black, at (x, y) of screen.
bool ConsoleGlyphShown(const platform::Framebuffer& screen, int x, int y, uint8_t ch) {
  // The reference glyph is drawn on the live framebuffer and compared there; the saved copy is put
  // back so that nothing drawn here stays on screen.
  const platform::Framebuffer saved = platform::Pixels();
  platform::DrawConsoleGlyph(x, y, ch, 7, 0);
  bool shown = true;
  for (int row = y; row < y + 14; ++row) {
    for (int column = x; column < x + 8; ++column) {
      const int at = row * platform::kScreenWidth + column;
      // A glyph is shown only if all 8 x 14 pixels of its cell match, including the black
      // background pixels.
      if (screen[at] != platform::Pixels()[at]) shown = false;
    }
  }
  platform::Pixels() = saved;
  return shown;
}

TEST_F(JournalFindTest, TheFindFieldTakesTheTextInsideTheBlackBox) {
  WritePages({{}});
  // A click at (400, 25) opens Find just as the f key does.
  Run(kBook, "click 400 25\ntype ab\n" + Shot(0) + "key Enter\n");
  const platform::Framebuffer screen = LoadShot(0);
  EXPECT_TRUE(TextShown(screen, 145, 158, "FIND :", 7));
  // Console column 27, row 12 is the 8 x 14 cell at (208, 154).
  EXPECT_TRUE(ConsoleGlyphShown(screen, 208, 154, 'a'));
  // The second character sits one 8-pixel console column to the right.
  EXPECT_TRUE(ConsoleGlyphShown(screen, 216, 154, 'b'));
}

// The key that answered the last prompt is tested by the commands after Find.
TEST_F(JournalFindTest, TheLastAnswerGoesOnThroughTheCommands) {
  struct Case {
    const char* name;
    const char* find;
    const char* keys;  // the answer and what follows
    size_t pages;      // in the file afterwards
    bool firstBlanked;
  };
  // After "zzz" the search ends at LAST RECORD, and the key that closed it runs as a command. Esc
  // there leaves, so the later a is never seen and the book keeps 2 pages. At a FOUND prompt, Esc
  // and n only end the search, so the a that follows adds a third page.
  const Case cases[] = {
      {"ESC at LAST RECORD leaves the module", "zzz", "key Esc\nkey a\ntype x\n", 2, false},
      {"d at LAST RECORD asks to delete", "zzz", "key d\nkey y\n", 2, true},
      {"a at LAST RECORD adds a page", "zzz", "key a\ntype x\nkey Esc\nkey Esc\n", 3, false},
      {"ESC at FOUND does not leave", "abc", "key Esc\nkey a\ntype x\n", 3, false},
      {"n at FOUND does not leave", "abc", "key n\nkey a\ntype x\n", 3, false},
  };
  const std::vector<store::PageRecord> pages = {MakePage("one", {{1, "abc"}}),
                                                MakePage("two", {{1, "def"}})};
  for (const Case& c : cases) {
    // The book is rewritten for each case, because the add and delete cases change it.
    WriteBook(kBook, pages);
    Run(kBook, std::string("key f\ntype ") + c.find + "\nkey Enter\n" + c.keys);
    const auto book = ReadBook(kBook);
    ASSERT_EQ(book.size(), c.pages) << c.name;
    // Delete keeps the title and zeroes the body, so a blanked first page equals a fresh page
    // titled "one".
    store::PageRecord blanked = MakePage("one");
    EXPECT_EQ(book[0], PageBytes(c.firstBlanked ? blanked : pages[0])) << c.name;
  }
}

}  // namespace
