// The card screen: the two kinds of labels, stepping through cards and the selection bar.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "modules/phonebook/phone_book_fixture.h"
#include "modules/phonebook/phone_book_state.h"
#include "platform/display/graphics.h"
#include "platform/runtime/host.h"
#include "support/temp_data_dir.h"

namespace {

using phone_tests::CardFileBytes;
using phone_tests::FullCard;
using phone_tests::RunPhoneBook;
using phone_tests::ShowsText;

// The card file the phone book reads from the data directory.
constexpr const char* kPhoneFile = "HBPHONE.dat";

class CardScreenTest : public ::testing::Test {
 protected:
  testsupport::TempDataDir dir;
};

// The same file bytes are shown under kind 1 and kind 2; only the labels differ.
TEST_F(CardScreenTest, TheKindDecidesTheLabelsOfTheSameFile) {
  struct Case {
    int kind;
    std::vector<std::string> labels;
  };
  const Case cases[] = {
      {1,
       {" COMPANY   ", " CONTACT   ", " TITLE   ", " PHONE   ", " FAX #  ", " ADDRESS   ",
        " CITY   ", " STATE   ", " ZIP   "}},
      {2,
       {" NAME   ", " PHONE  ", " WORK #  ", " ADDRESS", " CITY  ", " STATE   ", " ZIP    ",
        " COMMENT", " OTHER   "}},
  };
  // FullCard("T") holds "T1" to "T16", so each line's text names its field.
  const std::vector<uint8_t> file = CardFileBytes({FullCard("T")});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    dir.WriteFile(kPhoneFile, file);
    // RunPhoneBook sets the kind directly, with no settings file.
    RunPhoneBook("", c.kind);
    for (int n = 0; n < 9; ++n) {
      // Trailing blanks run over the label column's edge; only the letters are checked.
      const std::string& label = c.labels[n];
      EXPECT_TRUE(
          ShowsText(72, 65 + 13 * n, label.substr(0, label.find_last_not_of(' ') + 1), 4, 7))
          << n;
      EXPECT_TRUE(ShowsText(152, 65 + 13 * n, "T" + std::to_string(n + 1), 0, 7)) << n;
    }
    // The seven note lines start at y 208 and hold fields 10 to 16.
    for (int m = 0; m < 7; ++m) {
      EXPECT_TRUE(ShowsText(72, 208 + 13 * m, "T" + std::to_string(m + 10), 0, 7)) << m;
    }
    EXPECT_TRUE(ShowsText(72, 188, " NOTES   ", 0, 7));
    // Showing a card must not rewrite the file.
    EXPECT_EQ(dir.ReadFile(kPhoneFile), file);
  }
}

TEST_F(CardScreenTest, AnotherKindShowsNoLabels) {
  dir.WriteFile(kPhoneFile, CardFileBytes({{}}));
  RunPhoneBook("", 3);
  // Under kind 3 the whole label column (x 67 to 144, y 61 to 182) stays background colour 7.
  for (int y = 61; y < 183; ++y) {
    for (int x = 67; x < 145; ++x) ASSERT_EQ(platform::GetPixel(x, y), 7) << x << "," << y;
  }
}

TEST_F(CardScreenTest, PagingKeysAndArrowsStayWithinTheFile) {
  struct Case {
    const char* script;
    int card;
  };
  // Three cards, so cardIndex runs 0 to 2: four PgDn stop at 2 and PgUp on the first stays at 0.
  // Clicks at y 60 move forward one, clicks at y 285 move back one from the last card, and (580,
  // 50) does nothing.
  const Case cases[] = {
      {"key PgDn\n", 1},
      {"key PgDn\nkey PgDn\nkey PgDn\nkey PgDn\n", 2},
      {"key PgUp\n", 0},
      {"key End\n", 2},
      {"key End\nkey PgUp\n", 1},
      {"key End\nkey Home\n", 0},
      {"click 580 60\n", 1},
      {"click 50 60 2\n", 1},
      {"key End\nclick 580 285\n", 1},
      {"key End\nclick 50 285 3\n", 1},
      {"click 580 50\n", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    dir.WriteFile(kPhoneFile, CardFileBytes({{"A"}, {"B"}, {"C"}}));
    RunPhoneBook(c.script);
    EXPECT_EQ(phonebook::cardIndex, c.card);
    // cardIndex counts from 0, so the card shows letter 'A' + index and record number index + 1 of
    // 3.
    EXPECT_TRUE(ShowsText(152, 65, std::string(1, static_cast<char>('A' + c.card)), 0, 7));
    EXPECT_TRUE(ShowsText(120, 340, std::to_string(c.card + 1), 0, 7));
    EXPECT_TRUE(ShowsText(450, 340, "TOTAL RECORDS", 0, 7));
    EXPECT_TRUE(ShowsText(570, 340, "3", 0, 7));
  }
}

TEST_F(CardScreenTest, TheBarMovesOverTheNineCardLinesOnly) {
  struct Case {
    std::string script;
    int row;
  };
  const Case cases[] = {
      {"", 1},
      {"key Down\nkey Down\n", 3},
      {"key Down Down Down Down Down Down Down Down Down Down Down\n", 9},
      {"key Down Down Down Down Down Down Down Down Down Down\nkey Up\n", 8},
      {"key Up\n", 1},
      {"key Down\nkey PgDn\n", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    dir.WriteFile(kPhoneFile, CardFileBytes({{"A"}, {"B"}}));
    RunPhoneBook(c.script);
    EXPECT_EQ(phonebook::selectedRow, c.row);
    for (int row = 1; row <= 9; ++row) {
      // The bar's left edge, halfway down the line.
      EXPECT_EQ(platform::GetPixel(147, 68 + 13 * (row - 1)) == 4, row == c.row) << row;
    }
  }
}

TEST_F(CardScreenTest, WithoutItsFileThePhoneBookDrawsNoCardAndWritesNothing) {
  // Paging, the list, Enter and typed text must not create the card file when it is missing.
  RunPhoneBook("key PgDn\nkey End\nkey u\ntype X\nkey l\nkey Enter\n");
  EXPECT_EQ(dir.FileNames(), std::vector<std::string>{});
  // The blue desktop shows where the card would be.
  EXPECT_EQ(platform::GetPixel(300, 150), 1);
  // A card typed in cannot be stored: the program stops with the file error rather than go on
  // as if it had been.
  try {
    // "key a" starts a new card; Esc after typing tries to store it.
    RunPhoneBook("key a\ntype X\nkey Esc\n");
    ADD_FAILURE() << "the program went on";
  } catch (const platform::ExitProgram& exit) {
    // Exit code 103, marked as a runtime error.
    EXPECT_EQ(exit.code, 103);
    EXPECT_TRUE(exit.runtimeError);
  }
  // Even the failed store leaves the directory empty.
  EXPECT_EQ(dir.FileNames(), std::vector<std::string>{});
}

}  // namespace
