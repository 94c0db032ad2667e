/*
 * Dials the current card through the modem on the configured serial port. PhoneLine picks the card
 * line that holds the number, and DialPrefix picks the dial prefix from dialMode. DialCard sets
 * the line parameters, opens the port with the file's work area and sends the command. It then
 * shows the dialing box and keeps the port open until the user presses a key or clicks, so the
 * call can ring through before the port is closed.
 */
#include "modules/phonebook/dial_card.h"

#include <array>
#include <cstdint>
#include <string>

#include "platform/devices/serial.h"
#include "platform/display/graphics.h"
#include "shell/settings.h"
#include "store/record_file.h"
#include "ui/input_event.h"
#include "ui/primitives.h"

namespace phonebook {

namespace {
using platform::OutTextXY;
using ui::FillPanel;
using ui::kSolidFill;

constexpr int kWriteTimeoutMs = 2000;
constexpr int kTransmitBytes = 128;
constexpr int kSpeedParameter = 1;
constexpr int kParityParameter = 2;
constexpr int kDataBitsParameter = 3;
constexpr int kStopBitsParameter = 4;
constexpr int kSpeed1200 = 4;
constexpr int kNoParity = 0;
constexpr int kEightDataBits = 3;
constexpr int kOneStopBit = 0;
constexpr int kLineStatusQuery = 2;

// The port's memory for the time it is open.
std::array<uint8_t, 1280> modemWorkArea{};

std::string PhoneLine() {
  const store::PhoneCard& card = store::CurrentCard;
  return shell::ConfigSettings.phoneBookKind == 2 ? card.cardLine2.Text() : card.cardLine4.Text();
}

// Any dialMode other than 0 or 1 gives no prefix, so only the number is sent.
std::string DialPrefix() {
  switch (shell::ConfigSettings.dialMode) {
    case 0:
      return "DT";
    case 1:
      return "DP";
    default:
      return "";
  }
}

// The black panel is the shadow and the second one is the box, offset 2 pixels inside it.
void DrawDialingBox(const std::string& phoneLine) {
  FillPanel(98, 98, 552, 202, 0, 0, kSolidFill);
  FillPanel(100, 100, 550, 200, 0, 2, kSolidFill);
  FillPanel(190, 115, 450, 130, 0, 4, kSolidFill);
  platform::SetColor(0);
  platform::Rectangle(190, 115, 450, 130);
  platform::SetColor(14);
  OutTextXY(200, 120, "    DIALING ");
  OutTextXY(330, 120, phoneLine);
  platform::SetColor(0);
  OutTextXY(110, 140, "          PICK UP THE PHONE WHEN IT IS DONE ");
  OutTextXY(110, 150, "          DIALING AND YOU HEAR IT RINGING.");
  OutTextXY(110, 180, "                 THEN PRESS ANY KEY");
}
}  // namespace

void DialCard() {
  const std::string phoneLine = PhoneLine();
  // Only the text before the first space is dialed; without a space find gives npos and substr
  // keeps the whole line. "5551234 ext 2" with dialMode 0 becomes "DT5551234".
  const std::string dialText = DialPrefix() + phoneLine.substr(0, phoneLine.find(' '));
  // The serial layer knows ports 1 and 2 only; any other modemPort opens nothing.
  const int port = shell::ConfigSettings.modemPort;
  // The four line parameters are set before OpenPort, which opens the port with them.
  platform::SetLineParameter(port, kSpeedParameter, kSpeed1200);
  platform::SetLineParameter(port, kParityParameter, kNoParity);
  platform::SetLineParameter(port, kDataBitsParameter, kEightDataBits);
  platform::SetLineParameter(port, kStopBitsParameter, kOneStopBit);
  platform::OpenPort(port, kWriteTimeoutMs, kTransmitBytes, modemWorkArea);
  platform::PortQuery(port, kLineStatusQuery);
  platform::SendModemCommand(port, dialText);
  DrawDialingBox(phoneLine);
  // Both fields are cleared after the wait so that the dismissing key or click does not also act
  // in the phone book loop.
  ui::WaitForInput();
  ui::InputEvent.buttons = 0;
  ui::InputEvent.keyChar = 0;
  platform::ClosePort(port);
}

}  // namespace phonebook
