#pragma once
// The serial ports a modem hangs on. Port 1 is the device VELMARO_COM1 names, port 2 the one
// VELMARO_COM2 names (/dev/ttyS0 and /dev/ttyS1 when unset); any other port number is refused.
// Every call answers with a SerialStatus.
#include <cstdint>
#include <span>
#include <string_view>

namespace platform {

enum SerialStatus : int {
  kSerialOk = 0,
  kSerialNoSuchPort = 1,
  kSerialBadParameter = 2,
  kSerialNotOpen = 3,
  kSerialOpenFailed = 4,
  kSerialBusy = 5,
  kSerialWriteFailed = 6,
  kSerialCommandTooLong = 42,
};

// Line parameters, kept for the port and applied when it opens (at once when it is open):
// 1 the speed, an index into 110, 150, 300, 600, 1200, 2400, 4800, 9600 and 19200 baud;
// 2 the parity, 0 none, 1 odd, 2 even; 3 the data bits less 5; 4 the stop bits less 1.
// A port starts at 1200 baud, no parity, 8 data bits and 1 stop bit.
int SetLineParameter(int port, int parameter, int value);

// Opens the port's device. A command waits at most writeTimeoutMs for the line to take it, and is
// put together in the first transmitBytes of workArea, which belongs to the port until ClosePort.
// A device that is no terminal (a plain file, say) takes the bytes without line settings.
int OpenPort(int port, int writeTimeoutMs, int transmitBytes, std::span<uint8_t> workArea);

// Code 2: whether the line can take output now (kSerialOk, or kSerialBusy).
int PortQuery(int port, int code);

// Sends "AT", text and a carriage return. A text of 40 characters or more is refused and nothing
// is sent.
int SendModemCommand(int port, std::string_view text);

int ClosePort(int port);

}  // namespace platform
