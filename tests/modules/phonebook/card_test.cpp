// Adding, updating, deleting and copying cards, run through the whole program.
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
using phone_tests::FieldText;
using phone_tests::FullCard;
using phone_tests::LoadShot;
using phone_tests::Shot;
using phone_tests::ShowsText;
using testsupport::RunProgram;
using testsupport::TempDataDir;

constexpr const char* kPhoneFile = "HBPHONE.dat";

std::string Repeat(const std::string& line, int times) {
  std::string lines;
  for (int i = 0; i < times; ++i) lines += line;
  return lines;
}

// Each test opens the phone book from the main screen with p. Run first writes the given cards,
// while RunFromMain uses whatever file the last run or start-up left behind.
class CardTest : public ::testing::Test {
 protected:
  // The phone book opened from the main screen on these cards, then the script; the file after.
  std::vector<uint8_t> Run(const std::vector<Card>& cards, const std::string& script) {
    dir.WriteFile(kPhoneFile, CardFileBytes(cards));
    return RunFromMain(script);
  }
  std::vector<uint8_t> RunFromMain(const std::string& script) {
    EXPECT_EQ(RunProgram(dir, "key p\n" + script), 0);
    return dir.ReadFile(kPhoneFile);
  }
  // The path is the temporary directory's own path with ".png" appended, so the shot is saved
  // beside the directory rather than inside it.
  std::string ShotPath() const { return dir.Path().string() + ".png"; }

  TempDataDir dir;
};

TEST_F(CardTest, AddIntoTheNewFileFillsItsOneFreeCard) {
  const auto file = RunFromMain("key a\ntype ACME\nkey Enter\ntype Bob\nkey Esc\n");
  // Start-up creates the file with one free card, so Add fills that card and does not append a
  // second one.
  EXPECT_EQ(file, CardFileBytes({{"ACME", "Bob"}}));
}

TEST_F(CardTest, AddWithoutAFreeCardAppendsAndShowsTheNewNumber) {
  const auto file =
      Run({FullCard("A"), FullCard("B")}, "key a\ntype NEW\nkey Esc\n" + Shot(ShotPath()));
  EXPECT_EQ(file, CardFileBytes({FullCard("A"), FullCard("B"), {"NEW"}}));
  ASSERT_TRUE(LoadShot(ShotPath()));
  // The new card is the third, and both the counter and the total show it.
  EXPECT_TRUE(ShowsText(120, 340, "3", 0, 7));
  EXPECT_TRUE(ShowsText(570, 340, "3", 0, 7));
  EXPECT_TRUE(ShowsText(152, 65, "NEW", 0, 7));
}

TEST_F(CardTest, AddFillsTheLowestFreeCardAndShowsItsNumber) {
  const auto file =
      Run({{"A"}, {}, {"C"}, {}}, "key End\nkey a\ntype NEW\nkey Esc\n" + Shot(ShotPath()));
  // Add fills card 2, the lowest free card, even though End left the view on card 4, and the total
  // stays 4.
  EXPECT_EQ(file, CardFileBytes({{"A"}, {"NEW"}, {"C"}, {}}));
  ASSERT_TRUE(LoadShot(ShotPath()));
  EXPECT_TRUE(ShowsText(120, 340, "2", 0, 7));
  EXPECT_TRUE(ShowsText(570, 340, "4", 0, 7));
}

TEST_F(CardTest, EscOnTheFirstLineOfANewCardStoresAFreeCardThatTheNextAddFills) {
  auto file = Run({{"A"}}, "key a\nkey Esc\n");
  // Esc on the first line of a new card still stores it, as a free card that the next Add fills
  // instead of appending.
  EXPECT_EQ(file, CardFileBytes({{"A"}, {}}));
  file = RunFromMain("key a\ntype B\nkey Esc\n");
  EXPECT_EQ(file, CardFileBytes({{"A"}, {"B"}}));
}

TEST_F(CardTest, UpdateWritesTheCardOnScreenInItsPlace) {
  const auto file = Run({{"A", "a2"}, {"B", "b2"}, {"C"}},
                        "key PgDn\nkey u\nkey Down\ntype X\nkey PgDn\ntype Y\nkey Esc\n");
  // Down and then PgDn each move one field on, and typed text goes after the field's existing
  // text, giving "b2X".
  EXPECT_EQ(file, CardFileBytes({{"A", "a2"}, {"B", "b2X", "Y"}, {"C"}}));
}

TEST_F(CardTest, AllSixteenFieldsAreEditedInScreenOrder) {
  std::string script = "key a\n";
  for (int field = 1; field <= 16; ++field) {
    script += "type F" + std::to_string(field) + "\nkey Enter\n";
  }
  const auto file = RunFromMain(script + "key Esc\n");
  EXPECT_EQ(file, CardFileBytes({FullCard("F")}));
}

TEST_F(CardTest, UpStaysOnTheFirstLineAndEnterStaysOnTheLastNoteLine) {
  const auto file = RunFromMain("key a\nkey Up\ntype A\nkey Enter\ntype B\nkey Up\ntype C\n" +
                                Repeat("key Enter\n", 16) + "type N\nkey Enter\ntype M\nkey Esc\n");
  Card expected(16);
  expected[0] = "AC";
  expected[1] = "B";
  expected[15] = "NM";
  EXPECT_EQ(file, CardFileBytes({expected}));
}

TEST_F(CardTest, TypingStopsAtFiftyTwoOnCardLinesAndSixtyTwoOnNoteLines) {
  struct Case {
    int field;
    size_t typed;     // at the end of the text
    size_t inserted;  // after one more character typed in front of the last
  };
  // Fields 0 to 8 are card lines and fields 9 to 15 are note lines.
  for (const Case c : {Case{0, 51, 52}, Case{8, 51, 52}, Case{9, 61, 62}, Case{15, 61, 62}}) {
    SCOPED_TRACE(c.field);
    TempDataDir fresh;
    const std::string toField = "key a\n" + Repeat("key Enter\n", c.field);
    ASSERT_EQ(
        RunProgram(fresh, "key p\n" + toField + "type " + std::string(70, 'x') + "\nkey Esc\n"), 0);
    EXPECT_EQ(FieldText(fresh.ReadFile(kPhoneFile), 0, c.field), std::string(c.typed, 'x'));
    ASSERT_EQ(RunProgram(fresh, "key p\nkey u\n" + Repeat("key Enter\n", c.field) +
                                    "key Left\ntype YZ\nkey Esc\n"),
              0);
    // Typing 70 x's on a card line keeps 51. Left then puts Y in front of the last x, making 52,
    // and Z is refused, so the field reads 50 x's followed by "Yx".
    EXPECT_EQ(FieldText(fresh.ReadFile(kPhoneFile), 0, c.field),
              std::string(c.typed - 1, 'x') + "Yx");
    EXPECT_EQ(FieldText(fresh.ReadFile(kPhoneFile), 0, c.field).size(), c.inserted);
  }
}

TEST_F(CardTest, DeleteEmptiesAllSixteenFieldsInPlaceOnlyAfterYes) {
  struct Case {
    const char* answer;
    bool deletes;
  };
  for (const Case c : {Case{"y", true}, Case{"Y", true}, Case{"n", false}, Case{"Esc", false},
                       Case{"Enter", false}}) {
    SCOPED_TRACE(c.answer);
    const std::vector<Card> cards = {FullCard("A"), FullCard("B"), FullCard("C")};
    // PgDn shows card 2, so only the middle card is emptied, and its slot stays in the file as a
    // free card.
    const auto file = Run(cards, "key PgDn\nkey d\nkey " + std::string(c.answer) + "\n");
    EXPECT_EQ(file,
              c.deletes ? CardFileBytes({FullCard("A"), {}, FullCard("C")}) : CardFileBytes(cards));
  }
}

TEST_F(CardTest, DeletingTheOnlyCardLeavesAFreeCardThatAddFills) {
  const auto file =
      Run({FullCard("A")}, "key d\nkey y\n" + Shot(ShotPath()) + "key a\ntype B\nkey Esc\n");
  EXPECT_EQ(file, CardFileBytes({{"B"}}));
  ASSERT_TRUE(LoadShot(ShotPath()));
  EXPECT_TRUE(ShowsText(120, 340, "1", 0, 7));
  // After the delete, the counter still shows card 1 and its name field no longer shows "A1".
  EXPECT_FALSE(ShowsText(152, 65, "A1", 0, 7));
}

TEST_F(CardTest, MoveCopiesTheCardOnScreenOnlyOverAnEarlierNumberedCard) {
  struct Case {
    const char* keys;
    std::vector<Card> expected;
  };
  const std::vector<Card> cards = {{"A"}, {"B"}, {"C"}};
  // A copy is written only for a target from 1 to one less than the card count. The target 3 is
  // the last card and 4 is past the end, so neither is written. Esc ends the typed number as Enter
  // does, and the leading blanks in "  1" are accepted.
  const Case cases[] = {
      {"key m\ntype 2\nkey Enter\nkey y\n", {{"A"}, {"A"}, {"C"}}},
      {"key End\nkey m\ntype 1\nkey Enter\nkey Y\n", {{"C"}, {"B"}, {"C"}}},
      {"key PgDn\nkey m\ntype   1\nkey Esc\nkey y\n", {{"B"}, {"B"}, {"C"}}},
      {"key m\ntype 2\nkey Enter\nkey n\n", cards},
      {"key m\ntype 0\nkey Enter\nkey y\n", cards},
      {"key m\ntype 3\nkey Enter\nkey y\n", cards},
      {"key m\ntype 4\nkey Enter\nkey y\n", cards},
      {"key m\ntype two\nkey Enter\nkey y\n", cards},
      {"key m\ntype -1\nkey Enter\nkey y\n", cards},
      // 65538 would name card 2 if it were cut to 16 bits.
      {"key m\ntype 65538\nkey Enter\nkey y\n", cards},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    EXPECT_EQ(Run(cards, c.keys), CardFileBytes(c.expected));
  }
}

TEST_F(CardTest, WithOneCardNoMoveWrites) {
  // With one card there is no card before the last, so no target is ever written.
  for (const char* target : {"0", "1", "2"}) {
    SCOPED_TRACE(target);
    EXPECT_EQ(Run({{"A"}}, "key m\ntype " + std::string(target) + "\nkey Enter\nkey y\n"),
              CardFileBytes({{"A"}}));
  }
}

TEST_F(CardTest, MoveStillAsksToContinueForANumberItWillNotWrite) {
  Run({{"A"}, {"B"}}, "key PgDn\nkey m\ntype 7\nkey Enter\n" + Shot(ShotPath()) + "key y\n");
  ASSERT_TRUE(LoadShot(ShotPath()));
  EXPECT_TRUE(ShowsText(96, 118, "THIS WILL OVERWRITE RECORD NUMBER ", 7, 4));
  // The refused number 7 is still shown in the question, in colour 14.
  EXPECT_TRUE(ShowsText(368, 118, "7", 14, 4));
  EXPECT_TRUE(ShowsText(405, 118, "CONTINUE [Y/N] ?", 7, 4));
}

}  // namespace
