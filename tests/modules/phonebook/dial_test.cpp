// Dialing the card's phone line through a modem on a serial port, here a pseudo-terminal.
#include <gtest/gtest.h>
#include <termios.h>

#include <string>
#include <vector>

#include "modules/phonebook/phone_book_fixture.h"
#include "support/headless_session.h"
#include "support/temp_data_dir.h"

namespace {

using phone_tests::Card;
using phone_tests::CardFileBytes;
using phone_tests::LoadShot;
using phone_tests::PseudoTerminal;
using phone_tests::ScopedEnv;
using phone_tests::SettingsText;
using phone_tests::Shot;
using phone_tests::ShowsText;
using testsupport::RunProgram;

// The card file in the data directory; Run writes it before each run and checks it is unchanged
// after.
constexpr const char* kPhoneFile = "HBPHONE.dat";
// The bar onto the phone line of each kind, then Enter.
const std::string kDialBusiness = "key Down\nkey Down\nkey Down\nkey Enter\n";
const std::string kDialPersonal = "key Down\nkey Enter\n";

// A card of both kinds: its personal phone line (line 2) and business phone line (line 4).
Card PhoneCard(const std::string& personal, const std::string& business) {
  return {"NAME", personal, "", business};
}

// Each test has a fresh data directory and pseudo-terminal. Because Received drains the modem,
// repeated Run calls in one test each see only their own dial.
class DialTest : public ::testing::Test {
 protected:
  // The phone book with the settings and the card, then the keys; what the modem received.
  std::string Run(const Card& card, const std::string& keys, int kind = 1, int dialMode = 0,
                  int modemPort = 1) {
    // Overwritten on every call, so each run can use another kind, dial mode or port.
    dir.WriteFile("hpim.cfg", SettingsText(kind, dialMode, modemPort));
    dir.WriteFile(kPhoneFile, CardFileBytes({card}));
    // COM1 names the pseudo-terminal only while this run lasts.
    ScopedEnv com1("VELMARO_COM1", modem.DevicePath());
    // "key p" opens the phone book from the main screen before the given keys.
    EXPECT_EQ(RunProgram(dir, "key p\n" + keys), 0);
    // Dialing must leave the card file byte for byte as it was written.
    EXPECT_EQ(dir.ReadFile(kPhoneFile), CardFileBytes({card}));
    return modem.Received();
  }
  // The screenshot lies beside the data directory; LoadShot deletes it after reading.
  std::string ShotPath() const { return dir.Path().string() + ".png"; }

  testsupport::TempDataDir dir;
  PseudoTerminal modem;
};

TEST_F(DialTest, TheModemReceivesTheDialCommandForThePhoneLineUpToItsFirstSpace) {
  struct Case {
    const char* name;
    std::string phoneLine;
    int dialMode;
    std::string received;
  };
  // The command is the mode's prefix (ATDT, ATDP or bare AT) plus the line up to its first space,
  // then a carriage return; a leading space leaves no digits. Counting after "AT": "DT" + 37 nines
  // is 39 characters and is sent, "DT" + 38 is 40 and nothing is sent; cutting at the space still
  // leaves 40, and 40 digits without a prefix are dropped too.
  const Case cases[] = {
      {"tone", "555 office", 0, "ATDT555\r"},
      {"pulse", "555 office", 1, "ATDP555\r"},
      {"no prefix", "555 office", 2, "AT555\r"},
      {"punctuation", "(0)555-123 ext 12", 0, "ATDT(0)555-123\r"},
      {"leading space", " 555", 0, "ATDT\r"},
      {"empty", "", 0, "ATDT\r"},
      {"39 characters", std::string(37, '9'), 0, "ATDT" + std::string(37, '9') + "\r"},
      {"40 characters", std::string(38, '9'), 0, ""},
      {"40 before a space", std::string(38, '9') + " 1", 0, ""},
      {"40 without prefix", std::string(40, '9'), 2, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The number is always on the business line, reached with kind 1.
    EXPECT_EQ(Run(PhoneCard("", c.phoneLine), kDialBusiness, 1, c.dialMode), c.received);
  }
}

TEST_F(DialTest, TheKindDecidesWhichLineIsDialledAndWhereEnterDials) {
  const Card card = PhoneCard("222 home", "444 work");
  EXPECT_EQ(Run(card, kDialBusiness, 1), "ATDT444\r");
  EXPECT_EQ(Run(card, kDialPersonal, 2), "ATDT222\r");
  EXPECT_EQ(Run(card, kDialPersonal, 1), "");
  EXPECT_EQ(Run(card, kDialBusiness, 2), "");
  EXPECT_EQ(Run(card, "key Enter\n", 1), "");
  EXPECT_EQ(Run(card, kDialBusiness, 3), "");
}

TEST_F(DialTest, TheLineIsSetTo1200BaudOneStopBitRaw) {
  ASSERT_EQ(Run(PhoneCard("", "555"), kDialBusiness), "ATDT555\r");
  // Read through the device end the test keeps open, after the program has closed the port.
  const termios line = modem.LineSettings();
  EXPECT_EQ(cfgetospeed(&line), B1200);
  EXPECT_EQ(cfgetispeed(&line), B1200);
  // A pseudo-terminal keeps 8 data bits and no parity whatever it is told; one stop bit shows.
  EXPECT_EQ(line.c_cflag & CSTOPB, 0u);
  // Raw: the carriage return reaches the modem as it is.
  EXPECT_EQ(line.c_oflag & OPOST, 0u);
}

TEST_F(DialTest, TheDialogShowsTheWholeStoredLineEvenWhenNothingIsSent) {
  // 38 fives then " x": the cut at the space leaves "DT" + 38 = 40 characters, so nothing is sent,
  // yet the dialog must still appear.
  const std::string longLine = std::string(38, '5') + " x";
  for (const std::string& phoneLine : {std::string("555 office"), longLine}) {
    SCOPED_TRACE(phoneLine);
    // One shot with the dialog up, one after "key x" has closed it.
    Run(PhoneCard("", phoneLine),
        kDialBusiness + Shot(ShotPath()) + "key x\n" + Shot(ShotPath() + "2"));
    ASSERT_TRUE(LoadShot(ShotPath()));
    EXPECT_TRUE(ShowsText(200, 120, "    DIALING ", 14, 4));
    // Only the first 15 characters of the line are checked beside DIALING.
    EXPECT_TRUE(ShowsText(330, 120, phoneLine.substr(0, 15), 14, 4));
    EXPECT_TRUE(ShowsText(110, 140, "          PICK UP THE PHONE WHEN IT IS DONE ", 0, 2));
    EXPECT_TRUE(ShowsText(110, 150, "          DIALING AND YOU HEAR IT RINGING.", 0, 2));
    EXPECT_TRUE(ShowsText(110, 180, "                 THEN PRESS ANY KEY", 0, 2));
    // Any key ends the dialog and the card is drawn again.
    ASSERT_TRUE(LoadShot(ShotPath() + "2"));
    EXPECT_TRUE(ShowsText(152, 65, "NAME", 0, 7));
  }
}

// With port 2 the dial goes to the COM2 device, and the COM1 modem of the fixture gets nothing.
TEST_F(DialTest, TheSecondPortIsTheDeviceVelmaroCom2Names) {
  PseudoTerminal second;
  ScopedEnv com2("VELMARO_COM2", second.DevicePath());
  EXPECT_EQ(Run(PhoneCard("", "555"), kDialBusiness, 1, 0, 2), "");
  EXPECT_EQ(second.Received(), "ATDT555\r");
}

// Port 1 names a file that does not exist; port 7 is tried with the same setting. Either way the
// dialog shows, the run ends with 0 and the card file stays as written.
TEST_F(DialTest, APortThatCannotBeOpenedShowsTheSameDialog) {
  // Written once, since no run may change it; the loop checks this each time.
  dir.WriteFile(kPhoneFile, CardFileBytes({PhoneCard("", "555")}));
  for (int modemPort : {1, 7}) {
    SCOPED_TRACE(modemPort);
    dir.WriteFile("hpim.cfg", SettingsText(1, 0, modemPort));
    ScopedEnv com1("VELMARO_COM1", (dir.Path() / "no-such-port").string());
    EXPECT_EQ(RunProgram(dir, "key p\n" + kDialBusiness + Shot(ShotPath())), 0);
    ASSERT_TRUE(LoadShot(ShotPath()));
    EXPECT_TRUE(ShowsText(200, 120, "    DIALING ", 14, 4));
    EXPECT_EQ(dir.ReadFile(kPhoneFile), CardFileBytes({PhoneCard("", "555")}));
  }
}

}  // namespace
