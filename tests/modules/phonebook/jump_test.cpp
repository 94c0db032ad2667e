// From the phone book into the other modules and back to the same card.
#include <gtest/gtest.h>

#include <string>

#include "modules/phonebook/phone_book_fixture.h"
#include "platform/display/graphics.h"
#include "support/headless_session.h"
#include "support/temp_data_dir.h"

namespace {

using phone_tests::CardFileBytes;
using phone_tests::LoadShot;
using phone_tests::Shot;
using phone_tests::ShowsText;
using testsupport::RunProgram;

// The card file the phone book reads from the data directory.
constexpr const char* kPhoneFile = "HBPHONE.dat";

class JumpTest : public ::testing::Test {
 protected:
  // Screenshot files lie beside the data directory, told apart by name.
  std::string ShotPath(const std::string& name) const {
    return dir.Path().string() + "." + name + ".png";
  }

  testsupport::TempDataDir dir;
};

TEST_F(JumpTest, EachJumpEntersItsModuleAndComesBackToTheSameCard) {
  struct Case {
    const char* name;
    const char* enter;
    const char* leave;
    bool coversTheScreen;  // otherwise it is drawn over the phone book
  };
  // Each module is entered by a key or a click on the button row at y 25 and left again. The
  // calculator and clock are drawn over the phone book, so only the return is checked for them;
  // the clock closes with x.
  const Case cases[] = {
      {"calendar", "key c\n", "key Esc\n", true},
      {"calendar button", "click 528 25\n", "key Esc\n", true},
      {"journal", "key J\n", "key Esc\n", true},
      {"journal button", "click 554 25\n", "key Esc\n", true},
      {"infobase", "key i\n", "key Esc\n", true},
      {"infobase button", "click 608 25\n", "key Esc\n", true},
      {"to-do list", "key t\n", "key Esc\n", true},
      {"to-do button", "click 580 25\n", "key Esc\n", true},
      {"reminders", "key R\n", "key Esc\n", true},
      {"reminders button", "click 502 25\n", "key Esc\n", true},
      {"planner", "key F3\n", "key Esc\n", true},
      {"calculator", "key F1\n", "key Esc\n", false},
      {"clock", "key F2\n", "key x\n", false},
  };
  dir.WriteFile(kPhoneFile, CardFileBytes({{"FIRST"}, {"SECOND", "LINE 2"}}));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string in = ShotPath("in");
    const std::string back = ShotPath("back");
    // PgDn moves to the second card first, so coming back must restore that card and not the
    // first.
    ASSERT_EQ(RunProgram(dir, "key p\nkey PgDn\n" + std::string(c.enter) + Shot(in) + c.leave +
                                  Shot(back)),
              0);
    ASSERT_TRUE(LoadShot(in));
    const platform::Framebuffer inside = platform::Pixels();
    // Only modules that cover the screen must hide both the card and the title.
    if (c.coversTheScreen) {
      EXPECT_FALSE(ShowsText(152, 65, "SECOND", 0, 7) || ShowsText(250, 2, "     PHONEBOOK", 0, 7))
          << "the phone book is still on screen";
    }
    ASSERT_TRUE(LoadShot(back));
    // The screen after leaving must differ from the one inside, so the module really drew
    // something.
    EXPECT_NE(platform::Pixels(), inside);
    EXPECT_TRUE(ShowsText(250, 2, "     PHONEBOOK", 0, 7));
    EXPECT_TRUE(ShowsText(152, 65, "SECOND", 0, 7));
    EXPECT_TRUE(ShowsText(152, 78, "LINE 2", 0, 7));
    // The record number at the bottom reads 2 for the second card.
    EXPECT_TRUE(ShowsText(120, 340, "2", 0, 7));
  }
}

// Lower-case j opens the journal and i the infobase; their screens must differ.
TEST_F(JumpTest, TheJournalAndTheInfobaseAreTwoBooks) {
  dir.WriteFile(kPhoneFile, CardFileBytes({{"A"}}));
  ASSERT_EQ(RunProgram(dir, "key p\nkey j\n" + Shot(ShotPath("j")) + "key Esc\nkey i\n" +
                                Shot(ShotPath("i"))),
            0);
  ASSERT_TRUE(LoadShot(ShotPath("j")));
  const platform::Framebuffer journal = platform::Pixels();
  ASSERT_TRUE(LoadShot(ShotPath("i")));
  EXPECT_NE(platform::Pixels(), journal);
}

TEST_F(JumpTest, HelpShowsThePhoneBooksPageUntilAnInput) {
  std::string help;
  // Eleven pages, each a line beginning with $, a blank line and "PAGE n"; a lone $ ends the file.
  for (int page = 1; page <= 11; ++page) help += "$xx\r\n\r\nPAGE " + std::to_string(page) + "\r\n";
  dir.WriteFile("HELP.DAT", help + "$");
  dir.WriteFile(kPhoneFile, CardFileBytes({{"A"}, {"B"}}));
  ASSERT_EQ(RunProgram(dir, std::string("key p\nkey PgDn\nkey h\n") + Shot(ShotPath("help")) +
                                "key x\n" + Shot(ShotPath("back"))),
            0);
  ASSERT_TRUE(LoadShot(ShotPath("help")));
  // The phone book's help is the fourth page.
  EXPECT_TRUE(ShowsText(58, 59, "PAGE 4", 0, 7));
  ASSERT_TRUE(LoadShot(ShotPath("back")));
  // Any key closes help and the second card is drawn again.
  EXPECT_TRUE(ShowsText(152, 65, "B", 0, 7));
}

TEST_F(JumpTest, ThePhoneBookIsLeftByEscOrTheEscLabel) {
  dir.WriteFile(kPhoneFile, CardFileBytes({{"A"}}));
  // Esc, or a click on the Esc label at (20, 5), returns to the main screen, which has no
  // PHONEBOOK title.
  for (const char* leave : {"key Esc\n", "click 20 5\n"}) {
    SCOPED_TRACE(leave);
    ASSERT_EQ(RunProgram(dir, "key p\n" + std::string(leave) + Shot(ShotPath("main"))), 0);
    ASSERT_TRUE(LoadShot(ShotPath("main")));
    EXPECT_FALSE(ShowsText(250, 2, "     PHONEBOOK", 0, 7));
  }
}

}  // namespace
