// Printing cards through the print menu to the printer VELMARO_PRINTER names.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "modules/phonebook/phone_book_fixture.h"
#include "support/headless_session.h"
#include "support/temp_data_dir.h"

namespace {

using phone_tests::Card;
using phone_tests::CardFileBytes;
using phone_tests::FullCard;
using phone_tests::LoadShot;
using phone_tests::ScopedEnv;
using phone_tests::Shot;
using phone_tests::ShowsText;
using testsupport::RunProgram;

// The card file the phone book reads from the data directory.
constexpr const char* kPhoneFile = "HBPHONE.dat";
// 71 dashes begin each printed card.
const std::string kRule(71, '-');
// Opens the print menu from the card screen.
const std::string kMenu = "key p\n";

// Each line ends in a carriage return and line feed, as the printer receives it.
std::string Printed(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

// A missing file reads as an empty string, which the tests take as "nothing printed".
std::string ReadText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

class PrintTest : public ::testing::Test {
 protected:
  // The phone book on these cards, then the keys; printing into a file outside the data
  // directory unless the test names another printer.
  void Run(const std::vector<Card>& cards, const std::string& keys) {
    // Rewritten on each call, so one test can run several times.
    dir.WriteFile(kPhoneFile, CardFileBytes(cards));
    // The printer is named only for this run; a test may change printerSetting before calling Run.
    ScopedEnv printer("VELMARO_PRINTER", printerSetting);
    // Keeps the exit code for the tests; Run itself checks nothing.
    exitCode = RunProgram(dir, "key p\n" + keys);
  }
  std::string Printout() const { return ReadText(printout); }
  std::string ShotPath() const { return dir.Path().string() + ".png"; }

  testsupport::TempDataDir dir;
  // Declared after dir so that dir exists when this path is built from it.
  std::filesystem::path printout = dir.Path().string() + ".printout";
  std::string printerSetting = printout.string();
  int exitCode = -1;

  // The printout lies outside the data directory, so it is removed here.
  void TearDown() override { std::filesystem::remove(printout); }
};

TEST_F(PrintTest, ACardPrintsAsEightLinesWithoutItsNotes) {
  // PgDn shows card B; the menu's second entry prints the current card.
  Run({FullCard("A"), FullCard("B")}, "key PgDn\n" + kMenu + "key Down\nkey Enter\nkey Esc\n");
  EXPECT_EQ(exitCode, 0);
  // Fields 1 to 3, then 4, 5 and 6 joined by single spaces, then 7 to 9; notes 10 to 16 are not
  // printed.
  EXPECT_EQ(Printout(), Printed({kRule, "B1", "B2", "B3", "B4 B5 B6", "B7", "B8", "B9"}));
}

TEST_F(PrintTest, EmptyFieldsPrintAsEmptyLinesAndLineFiveKeepsItsTwoSpaces) {
  Run({{"ACME", "", "", "", "", "", "", "", "ZIP"}}, kMenu + "key Down\nkey Enter\nkey Esc\n");
  // Fields 4 to 6 are empty, so line five is just the two joining spaces; field 9, "ZIP", is the
  // last line.
  EXPECT_EQ(Printout(), Printed({kRule, "ACME", "", "", "  ", "", "", "ZIP"}));
}

TEST_F(PrintTest, FieldsPrintInFullAsStored) {
  // 80 characters, the most a long field can hold.
  const std::string longest(80, 'w');
  Run({{longest, "", "", "", longest}}, kMenu + "key Down\nkey Enter\nkey Esc\n");
  // Field 4 is full and 5 and 6 are empty, so line five is the field between two spaces.
  EXPECT_EQ(Printout(), Printed({kRule, longest, "", "", " " + longest + " ", "", "", ""}));
}

TEST_F(PrintTest, PrintListPrintsEveryCardFreeCardsToo) {
  // The third entry prints the whole list; the empty second card still prints as a rule and blank
  // lines.
  Run({FullCard("A"), {}, {"C"}}, kMenu + "key Down\nkey Down\nkey Enter\nkey Esc\n");
  EXPECT_EQ(Printout(), Printed({kRule, "A1", "A2", "A3", "A4 A5 A6", "A7", "A8", "A9",  //
                                 kRule, "",   "",   "",   "  ",       "",   "",   "",    //
                                 kRule, "C",  "",   "",   "  ",       "",   "",   ""}));
}

TEST_F(PrintTest, PrintingAppendsToTheFileAndTheMenuStaysOpen) {
  // Earlier content is kept, and prints are added behind it.
  std::ofstream(printout, std::ios::binary) << "EARLIER\r\n";
  // Two Enters print the card twice, then the list of one card prints it a third time, all without
  // leaving the menu.
  Run({{"A"}}, kMenu + "key Down\nkey Enter\nkey Enter\nkey Down\nkey Enter\nkey Esc\n");
  const std::string card = Printed({kRule, "A", "", "", "  ", "", "", ""});
  EXPECT_EQ(Printout(), "EARLIER\r\n" + card + card + card);
}

TEST_F(PrintTest, TheMenuMovesBetweenItsThreeEntriesByKeyOnly) {
  const std::string card = Printed({kRule, "A", "", "", "  ", "", "", ""});
  const std::string list = card + Printed({kRule, "B", "", "", "  ", "", "", ""});
  struct Case {
    const char* keys;
    std::string printed;
  };
  // Enter on the first entry prints nothing, and Up there stays put. Three Downs stop on the list
  // entry. Down, Down, Up is the card entry. The clicks leave the bar on the first entry.
  const Case cases[] = {
      {"key Enter\nkey p\n", ""},
      {"key Up\nkey Enter\nkey p\n", ""},
      {"key Down\nkey Down\nkey Down\nkey Enter\nkey Esc\n", list},
      {"key Down\nkey Down\nkey Up\nkey Enter\nkey P\n", card},
      {"click 350 60\nclick 350 74\nkey Enter\nkey p\n", ""},
      // The menu is closed again by P, so the second P opens it anew and Enter exits.
      {"key Down\nkey p\nkey p\nkey Enter\nkey Esc\n", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    // Each case starts with no printout, so an empty string means nothing was printed.
    std::filesystem::remove(printout);
    Run({{"A"}, {"B"}}, kMenu + c.keys);
    EXPECT_EQ(Printout(), c.printed);
  }
}

TEST_F(PrintTest, ACommandTakesEachPrintActionAsOneJob) {
  // A setting that starts with | names a command. cat > truncates the file each time it runs, so
  // finding both cards shows that the whole list went through one run.
  printerSetting = "|cat > '" + printout.string() + "'";
  Run({{"A"}, {"B"}}, kMenu + "key Down\nkey Down\nkey Enter\nkey Esc\n");
  EXPECT_EQ(Printout(), Printed({kRule, "A", "", "", "  ", "", "", "",  //
                                 kRule, "B", "", "", "  ", "", "", ""}));
}

TEST_F(PrintTest, APrinterThatCannotTakeOutputGivesTheErrorBoxAndNothingIsPrinted) {
  for (const std::string& setting :
       {(dir.Path() / "missing" / "out.txt").string(), dir.Path().string(), std::string("|")}) {
    SCOPED_TRACE(setting);
    printerSetting = setting;
    const std::vector<uint8_t> before = CardFileBytes({{"A"}});
    Run({{"A"}},
        kMenu + "key Down\nkey Enter\n" + Shot(ShotPath()) + "key Esc\n" + Shot(ShotPath() + "2"));
    EXPECT_EQ(exitCode, 0);
    ASSERT_TRUE(LoadShot(ShotPath()));
    EXPECT_TRUE(ShowsText(225, 144, " PRINTER ERROR - CHECK PRINTER. ", 15, 1));
    // The key that closed the box closed the menu with it.
    ASSERT_TRUE(LoadShot(ShotPath() + "2"));
    EXPECT_TRUE(ShowsText(250, 2, "     PHONEBOOK", 0, 7));
    // The missing directory must not be created.
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "missing"));
    EXPECT_EQ(dir.ReadFile(kPhoneFile), before);
  }
}

TEST_F(PrintTest, TheListGoesOnAfterTheErrorBoxAndTheMenuStaysOpen) {
  printerSetting = (dir.Path() / "missing" / "out.txt").string();
  // Printing the list to a path in a missing directory gives the box; Space closes it and the
  // menu, with EXIT MENU, must still be shown.
  Run({{"A"}}, kMenu + "key Down\nkey Down\nkey Enter\nkey Space\n" + Shot(ShotPath()));
  EXPECT_EQ(exitCode, 0);
  ASSERT_TRUE(LoadShot(ShotPath()));
  EXPECT_TRUE(ShowsText(304, 42, " EXIT MENU", 0, 8));
}

TEST_F(PrintTest, AFailedWriteOfTheCurrentCardStopsTheProgramAndKeepsTheFiles) {
  // Writing to /dev/full fails for lack of space, and the command exits with 3; both stop the
  // program with code 101 while the card file stays unchanged. Where /dev/full does not exist,
  // that case is skipped.
  for (const std::string& setting : {std::string("/dev/full"), std::string("|exit 3")}) {
    SCOPED_TRACE(setting);
    if (setting == "/dev/full" && !std::filesystem::exists(setting)) continue;
    printerSetting = setting;
    Run({FullCard("A")}, kMenu + "key Down\nkey Enter\nkey Esc\n");
    EXPECT_EQ(exitCode, 101);
    EXPECT_EQ(dir.ReadFile(kPhoneFile), CardFileBytes({FullCard("A")}));
  }
}

TEST_F(PrintTest, AFailedWriteWhileTheListPrintsIsPassedOver) {
  // The same failing command while the list prints lets the program end normally with 0.
  printerSetting = "|exit 3";
  Run({{"A"}}, kMenu + "key Down\nkey Down\nkey Enter\nkey Esc\n");
  EXPECT_EQ(exitCode, 0);
}

}  // namespace
