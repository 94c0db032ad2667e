// The phone list: pages of twenty cards, the bar and the choice of the card to show.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "modules/phonebook/phone_book_fixture.h"
#include "modules/phonebook/phone_book_state.h"
#include "support/headless_session.h"
#include "support/temp_data_dir.h"

namespace {

using phone_tests::Card;
using phone_tests::CardFileBytes;
using phone_tests::LoadShot;
using phone_tests::RunPhoneBook;
using phone_tests::Shot;
using phone_tests::ShowsText;

// The card file the phone book reads from the data directory.
constexpr const char* kPhoneFile = "HBPHONE.dat";

// Card n holds only "NAMEn" on its first line, counting from 1.
std::vector<Card> NumberedCards(int count) {
  std::vector<Card> cards;
  for (int n = 1; n <= count; ++n) cards.push_back({"NAME" + std::to_string(n)});
  return cards;
}

std::string Repeat(const std::string& line, int times) {
  std::string lines;
  for (int i = 0; i < times; ++i) lines += line;
  return lines;
}

// List rows are 14 pixels apart from y 42: row 0 at 42, row 19 at 308.
int RowY(int row) { return 42 + 14 * row; }

class PhoneListTest : public ::testing::Test {
 protected:
  // Screenshot files lie beside the data directory, told apart by number.
  std::string ShotPath(int n) const { return dir.Path().string() + std::to_string(n) + ".png"; }

  testsupport::TempDataDir dir;
};

TEST_F(PhoneListTest, TwentyCardsMakeOnePageAndLThenReturnsToTheCardScreen) {
  dir.WriteFile(kPhoneFile, CardFileBytes(NumberedCards(20)));
  // The first "l" opens the list. With exactly 20 cards there is no next page, so the second "l"
  // returns to the card screen, still on the card shown before, index 1.
  RunPhoneBook("key PgDn\nkey l\n" + Shot(ShotPath(1)) + "key l\n" + Shot(ShotPath(2)));
  ASSERT_TRUE(LoadShot(ShotPath(1)));
  for (int row = 0; row < 20; ++row) {
    // The number column is at x 16, the first field at x 64.
    EXPECT_TRUE(ShowsText(16, RowY(row), std::to_string(row + 1), 0, 7)) << row;
    EXPECT_TRUE(ShowsText(64, RowY(row), "NAME" + std::to_string(row + 1), 0, 7)) << row;
  }
  ASSERT_TRUE(LoadShot(ShotPath(2)));
  EXPECT_TRUE(ShowsText(250, 2, "     PHONEBOOK", 0, 7));
  EXPECT_TRUE(ShowsText(152, 65, "NAME2", 0, 7));
  EXPECT_EQ(phonebook::cardIndex, 1);
}

TEST_F(PhoneListTest, TheNextPageStartsWithTheBarOnItsFirstRow) {
  dir.WriteFile(kPhoneFile, CardFileBytes(NumberedCards(23)));
  // 23 cards: the bar is moved to row 3, then "l" turns to page 2, which lists cards 21 to 23 with
  // the bar on its first row. Enter then picks card 21, index 20.
  RunPhoneBook("key l\nkey Down\nkey Down\nkey l\n" + Shot(ShotPath(1)) + "key Enter\n");
  ASSERT_TRUE(LoadShot(ShotPath(1)));
  for (int row = 0; row < 3; ++row) {
    EXPECT_TRUE(ShowsText(16, RowY(row), std::to_string(row + 21), 0, 7)) << row;
  }
  // The fourth row of page 2 is blank.
  EXPECT_TRUE(ShowsText(16, RowY(3), "  ", 0, 7));
  EXPECT_EQ(phonebook::cardIndex, 20);
}

TEST_F(PhoneListTest, EnterChoosesTheCardUnderTheBarUnlessNoCardIsListedThere) {
  struct Case {
    std::string script;
    int card;
  };
  // Three cards. Down then Enter picks index 1 and two Downs pick index 2. After PgDn the bar
  // still starts on the first row: Up there picks index 0, and three Downs reach the empty fourth
  // row, where Enter keeps card 1. Esc also keeps the current card. The two mouse cases end on
  // indices 1 and 0.
  const Case cases[] = {
      {"key l\nkey Down\nkey Enter\n", 1},
      {"key l\nkey Down\nkey Down\nkey Enter\n", 2},
      {"key PgDn\nkey l\nkey Down\nkey Down\nkey Down\nkey Enter\n", 1},
      {"key PgDn\nkey l\nkey Up\nkey Enter\n", 0},
      {"key PgDn\nkey l\nkey Down\nkey Esc\n", 1},
      {"key l\nclick 610 20\nclick 610 20 2\nclick 580 20\nclick 490 300\n", 1},
      {"key l\nkey Down\nclick 490 300 2\nkey Esc\n", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    dir.WriteFile(kPhoneFile, CardFileBytes({{"A"}, {"B"}, {"C"}}));
    RunPhoneBook(c.script);
    EXPECT_EQ(phonebook::cardIndex, c.card);
    EXPECT_TRUE(ShowsText(152, 65, std::string(1, static_cast<char>('A' + c.card)), 0, 7));
  }
}

TEST_F(PhoneListTest, TheBarStaysOnTheTwentyRowsOfAPage) {
  dir.WriteFile(kPhoneFile, CardFileBytes(NumberedCards(25)));
  // 25 Downs stop on the twentieth row, index 19; turning the page with "l" puts the bar on card
  // 21, index 20.
  RunPhoneBook("key l\n" + Repeat("key Down\n", 25) + "key Enter\n");
  EXPECT_EQ(phonebook::cardIndex, 19);
  RunPhoneBook("key l\n" + Repeat("key Down\n", 25) + "key l\nkey Enter\n");
  EXPECT_EQ(phonebook::cardIndex, 20);
}

TEST_F(PhoneListTest, NamesShowUpperCasedInTheListAndUnchangedInTheFile) {
  const std::vector<uint8_t> file =
      CardFileBytes({{"acme corp", "bob smith", "x"}, {}, {"z\xe9ta 9", "\x84t\xe9"}});
  dir.WriteFile(kPhoneFile, file);
  RunPhoneBook("key l\n" + Shot(ShotPath(1)) + "key Esc\n");
  // The card screen shows the name as stored, in lower case.
  EXPECT_TRUE(ShowsText(152, 65, "acme corp", 0, 7));
  EXPECT_EQ(dir.ReadFile(kPhoneFile), file);
  ASSERT_TRUE(LoadShot(ShotPath(1)));
  // The list upper-cases ASCII letters and leaves bytes above 127 as they are.
  EXPECT_TRUE(ShowsText(64, RowY(0), "ACME CORP", 0, 7));
  EXPECT_TRUE(ShowsText(296, RowY(0), "BOB SMITH", 0, 7));
  // The empty card still gets its number in the list.
  EXPECT_TRUE(ShowsText(16, RowY(1), "2", 0, 7));
  EXPECT_TRUE(ShowsText(64, RowY(2), "Z\xe9TA 9", 0, 7));
  EXPECT_TRUE(ShowsText(296, RowY(2), "\x84T\xe9", 0, 7));
}

TEST_F(PhoneListTest, TheHeadingFollowsTheKind) {
  dir.WriteFile(kPhoneFile, CardFileBytes({{"A"}}));
  RunPhoneBook("key l\n" + Shot(ShotPath(1)), 1);
  ASSERT_TRUE(LoadShot(ShotPath(1)));
  // Kind 1's heading, colour 0 on 8; kind 2's follows.
  EXPECT_TRUE(ShowsText(12, 12, " #      COMPANY                    CONTACT", 0, 8));
  RunPhoneBook("key l\n" + Shot(ShotPath(2)), 2);
  ASSERT_TRUE(LoadShot(ShotPath(2)));
  EXPECT_TRUE(ShowsText(12, 12, " #      NAME                       NUMBER", 0, 8));
  // The footer, checked here on kind 2's list.
  EXPECT_TRUE(
      ShowsText(60, 333, "PRESS L FOR MORE      ESC TO EXIT      ENTER TO VIEW RECORD", 0, 8));
}

}  // namespace
