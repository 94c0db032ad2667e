// The serial ports as the host provides them, on a pseudo-terminal.
#include <gtest/gtest.h>
#include <termios.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "modules/phonebook/phone_book_fixture.h"
#include "platform/devices/serial.h"
#include "support/temp_data_dir.h"

namespace {

using phone_tests::PseudoTerminal;
using phone_tests::ScopedEnv;

// Each test gets its own pseudo-terminal, and VELMARO_COM1 names its device. modem is declared
// before com1, so it is constructed first and DevicePath() is valid when com1 is initialised.
class SerialPortTest : public ::testing::Test {
 protected:
  // Every test leaves the port closed and at the line settings it starts with.
  void TearDown() override {
    // These are the values the tests treat as the starting line settings.
    // ValuesOutsideTheTablesAreRefusedAndChangeNothing shows they open the port at 1200 baud with
    // one stop bit.
    platform::ClosePort(1);
    platform::SetLineParameter(1, 1, 4);
    platform::SetLineParameter(1, 2, 0);
    platform::SetLineParameter(1, 3, 3);
    platform::SetLineParameter(1, 4, 0);
  }

  PseudoTerminal modem;
  ScopedEnv com1{"VELMARO_COM1", modem.DevicePath()};
  // The work area has 1280 bytes. OpenPort accepts 128 here and refuses 1281 below.
  std::array<uint8_t, 1280> workArea{};
};

// A pseudo-terminal keeps 8 data bits and no parity whatever it is told; speed and stop bits show.
TEST_F(SerialPortTest, LineParametersSelectSpeedAndStopBits) {
  // Parameter 1 selects the speed from a table, traced through this file: value 0 gives 110 baud,
  // 4 gives 1200 and 7 gives 9600. The other three parameters are set before opening so they are
  // applied when the port opens.
  EXPECT_EQ(platform::SetLineParameter(1, 1, 7), platform::kSerialOk);
  EXPECT_EQ(platform::SetLineParameter(1, 2, 2), platform::kSerialOk);
  EXPECT_EQ(platform::SetLineParameter(1, 3, 2), platform::kSerialOk);
  EXPECT_EQ(platform::SetLineParameter(1, 4, 1), platform::kSerialOk);
  ASSERT_EQ(platform::OpenPort(1, 2000, 128, workArea), platform::kSerialOk);
  termios line = modem.LineSettings();
  EXPECT_EQ(cfgetospeed(&line), B9600);
  // CSTOPB set in c_cflag means two stop bits.
  EXPECT_NE(line.c_cflag & CSTOPB, 0u);
  // On an open port a parameter takes effect at once.
  EXPECT_EQ(platform::SetLineParameter(1, 1, 0), platform::kSerialOk);
  // The settings are read again because line holds only a copy taken before the change.
  line = modem.LineSettings();
  EXPECT_EQ(cfgetospeed(&line), B110);
}

// Each case is refused without touching the stored settings: speed value 9 or -1, parameter 2
// value 3, parameter 3 value 4, parameter 4 value 2, a fifth parameter, and ports 0 and 3. The
// port then still opens at 1200 baud with one stop bit.
TEST_F(SerialPortTest, ValuesOutsideTheTablesAreRefusedAndChangeNothing) {
  struct Case {
    int port, parameter, value, status;
  };
  for (const Case c :
       {Case{1, 1, 9, platform::kSerialBadParameter}, Case{1, 1, -1, platform::kSerialBadParameter},
        Case{1, 2, 3, platform::kSerialBadParameter}, Case{1, 3, 4, platform::kSerialBadParameter},
        Case{1, 4, 2, platform::kSerialBadParameter}, Case{1, 5, 0, platform::kSerialBadParameter},
        Case{0, 1, 4, platform::kSerialNoSuchPort}, Case{3, 1, 4, platform::kSerialNoSuchPort}}) {
    SCOPED_TRACE(std::to_string(c.port) + " " + std::to_string(c.parameter) + " " +
                 std::to_string(c.value));
    EXPECT_EQ(platform::SetLineParameter(c.port, c.parameter, c.value), c.status);
  }
  ASSERT_EQ(platform::OpenPort(1, 2000, 128, workArea), platform::kSerialOk);
  const termios line = modem.LineSettings();
  EXPECT_EQ(cfgetospeed(&line), B1200);
  EXPECT_EQ(line.c_cflag & CSTOPB, 0u);
}

// Before OpenPort succeeds, commands and queries report kSerialNotOpen. A failed OpenPort, whether
// the size is too large or the port does not exist, leaves the port closed too.
TEST_F(SerialPortTest, CommandsGoOutOnlyOnAnOpenPortAndBelowFortyCharacters) {
  EXPECT_EQ(platform::SendModemCommand(1, "DT1"), platform::kSerialNotOpen);
  EXPECT_EQ(platform::PortQuery(1, 2), platform::kSerialNotOpen);
  EXPECT_EQ(platform::OpenPort(1, 2000, 1281, workArea), platform::kSerialBadParameter);
  EXPECT_EQ(platform::OpenPort(3, 2000, 128, workArea), platform::kSerialNoSuchPort);
  ASSERT_EQ(platform::OpenPort(1, 2000, 128, workArea), platform::kSerialOk);
  EXPECT_EQ(platform::PortQuery(1, 2), platform::kSerialOk);
  EXPECT_EQ(platform::PortQuery(1, 1), platform::kSerialBadParameter);
  // Each command goes out as "AT", the text, then a carriage return. A 40-character command is
  // refused and sends nothing, while 39 characters become 42 bytes on the line.
  EXPECT_EQ(platform::SendModemCommand(1, std::string(40, '1')), platform::kSerialCommandTooLong);
  EXPECT_EQ(platform::SendModemCommand(1, std::string(39, '1')), platform::kSerialOk);
  EXPECT_EQ(platform::SendModemCommand(1, "H0"), platform::kSerialOk);
  EXPECT_EQ(modem.Received(), "AT" + std::string(39, '1') + "\rATH0\r");
  EXPECT_EQ(platform::ClosePort(1), platform::kSerialOk);
  // A second ClosePort reports kSerialNotOpen, and commands after closing are refused the same
  // way.
  EXPECT_EQ(platform::ClosePort(1), platform::kSerialNotOpen);
  EXPECT_EQ(platform::SendModemCommand(1, "DT1"), platform::kSerialNotOpen);
}

// The test builds its own TempDataDir, separate from the fixture's pseudo-terminal, for the
// missing path and the capture file.
TEST_F(SerialPortTest, AMissingDeviceCannotBeOpenedAndAPlainFileTakesTheBytes) {
  testsupport::TempDataDir dir;
  {
    ScopedEnv missing("VELMARO_COM1", (dir.Path() / "missing").string());
    // When the device cannot be opened, the port stays closed, so the following command is refused
    // with kSerialNotOpen.
    EXPECT_EQ(platform::OpenPort(1, 2000, 128, workArea), platform::kSerialOpenFailed);
    EXPECT_EQ(platform::SendModemCommand(1, "DT1"), platform::kSerialNotOpen);
  }
  const std::filesystem::path file = dir.Path() / "capture";
  // The capture file must exist before OpenPort; only a missing path fails to open.
  std::ofstream(file).close();
  ScopedEnv capture("VELMARO_COM1", file.string());
  ASSERT_EQ(platform::OpenPort(1, 2000, 128, workArea), platform::kSerialOk);
  EXPECT_EQ(platform::SendModemCommand(1, "DT5"), platform::kSerialOk);
  platform::ClosePort(1);
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  EXPECT_EQ(text.str(), "ATDT5\r");
}

}  // namespace
