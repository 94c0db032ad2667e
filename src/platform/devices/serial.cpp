/*
 * Keeps the settings and the open descriptor of two serial ports in a static table, indexed by
 * port number less one. Line parameters can be set at any time: they are stored, then applied
 * through termios at once if the port is open, or later by OpenPort. OpenPort also records the
 * write timeout and a slice of the caller's work area. SendModemCommand builds the AT command in
 * that slice and writes it against a deadline. ClosePort drops both the descriptor and the slice,
 * after which queries and commands report the port as not open.
 */
#include "platform/devices/serial.h"

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <string>

namespace platform {

namespace {

// Indexed by the speed parameter: index 4 is B1200, the default, and index 8 is B19200.
constexpr std::array<speed_t, 9> kSpeeds = {B110,  B150,  B300,  B600,  B1200,
                                            B2400, B4800, B9600, B19200};
constexpr int kParityChoices = 3;
constexpr int kDataBitChoices = 4;
constexpr int kStopBitChoices = 2;
// Texts longer than this are refused; 39 characters plus "AT" and the carriage return make 42
// bytes.
constexpr size_t kLongestCommandText = 39;
constexpr int kStatusQuery = 2;

struct Port {
  Port(const char* variableName, const char* device)
      : variable(variableName), defaultDevice(device) {}

  const char* variable;
  const char* defaultDevice;
  int fd = -1;
  // 1200 baud, no parity, 8 data bits, 1 stop bit.
  int speed = 4;
  int parity = 0;
  int dataBits = 3;
  int stopBits = 0;
  int writeTimeoutMs = 0;
  // Points into the caller's work area; it is empty until OpenPort and again after ClosePort.
  std::span<uint8_t> transmitArea;
};

std::array<Port, 2> ports = {Port{"VELMARO_COM1", "/dev/ttyS0"},
                             Port{"VELMARO_COM2", "/dev/ttyS1"}};

Port* PortNumbered(int port) {
  // Port 1 is ports[0] and port 2 is ports[1]; any other number gives null, which callers answer
  // with kSerialNoSuchPort.
  return port == 1 || port == 2 ? &ports[static_cast<size_t>(port - 1)] : nullptr;
}

std::string DevicePath(const Port& port) {
  if (const char* path = std::getenv(port.variable); path && *path) return path;
  return port.defaultDevice;
}

int ApplyLineSettings(const Port& port) {
  termios line{};
  // Not a terminal: there is no line to set.
  if (::tcgetattr(port.fd, &line) != 0) return kSerialOk;
  ::cfmakeraw(&line);
  constexpr std::array<tcflag_t, kDataBitChoices> kDataBits = {CS5, CS6, CS7, CS8};
  // Clears size, parity, stop bits and hardware flow control, so only the chosen settings remain.
  // CLOCAL ignores the modem control lines, and CREAD enables the receiver.
  line.c_cflag &= ~(CSIZE | PARENB | PARODD | CSTOPB | CRTSCTS);
  line.c_cflag |= CLOCAL | CREAD | kDataBits[static_cast<size_t>(port.dataBits)];
  // Parity 1 sets PARENB and PARODD (odd), while parity 2 sets only PARENB (even).
  if (port.parity != 0) line.c_cflag |= PARENB | (port.parity == 1 ? PARODD : 0);
  if (port.stopBits == 1) line.c_cflag |= CSTOPB;
  const speed_t speed = kSpeeds[static_cast<size_t>(port.speed)];
  if (::cfsetispeed(&line, speed) != 0 || ::cfsetospeed(&line, speed) != 0 ||
      ::tcsetattr(port.fd, TCSANOW, &line) != 0) {
    return kSerialBadParameter;
  }
  return kSerialOk;
}

bool Within(int value, int choices) { return value >= 0 && value < choices; }

// Waits for room on the line as long as the port allows, then writes what it takes.
bool WriteWithin(const Port& port, std::span<const uint8_t> bytes) {
  using Clock = std::chrono::steady_clock;
  // The deadline is fixed once for the whole command, so a partial write does not restart the
  // wait. A timeout of 0 gives up at the first EAGAIN.
  const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(port.writeTimeoutMs);
  while (!bytes.empty()) {
    const ssize_t n = ::write(port.fd, bytes.data(), bytes.size());
    if (n > 0) {
      bytes = bytes.subspan(static_cast<size_t>(n));
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    // Only EAGAIN from the non-blocking descriptor, or a write that took nothing, leads to
    // waiting; any other error fails at once.
    if (n < 0 && errno != EAGAIN) return false;
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) return false;
    pollfd wait{port.fd, POLLOUT, 0};
    ::poll(&wait, 1, static_cast<int>(left));
  }
  return true;
}

}  // namespace

int SetLineParameter(int portNumber, int parameter, int value) {
  Port* port = PortNumbered(portNumber);
  if (!port) return kSerialNoSuchPort;
  switch (parameter) {
    case 1:
      if (!Within(value, static_cast<int>(kSpeeds.size()))) return kSerialBadParameter;
      port->speed = value;
      break;
    case 2:
      if (!Within(value, kParityChoices)) return kSerialBadParameter;
      port->parity = value;
      break;
    case 3:
      if (!Within(value, kDataBitChoices)) return kSerialBadParameter;
      port->dataBits = value;
      break;
    case 4:
      if (!Within(value, kStopBitChoices)) return kSerialBadParameter;
      port->stopBits = value;
      break;
    default:
      return kSerialBadParameter;
  }
  // The new value is stored in either case. A closed port keeps it for OpenPort, while an open
  // port is reconfigured now and reports whether the line accepted it.
  return port->fd >= 0 ? ApplyLineSettings(*port) : kSerialOk;
}

int OpenPort(int portNumber, int writeTimeoutMs, int transmitBytes, std::span<uint8_t> workArea) {
  Port* port = PortNumbered(portNumber);
  if (!port) return kSerialNoSuchPort;
  // transmitBytes must fit in workArea; for example, 64 of a 128-byte area keeps the first 64
  // bytes for commands.
  if (writeTimeoutMs < 0 || transmitBytes <= 0 ||
      static_cast<size_t>(transmitBytes) > workArea.size()) {
    return kSerialBadParameter;
  }
  // Reopening closes the old descriptor first, so a port never holds two.
  if (port->fd >= 0) ClosePort(portNumber);
  // Without O_NONBLOCK the open of a modem line waits for a carrier that never comes.
  port->fd = ::open(DevicePath(*port).c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (port->fd < 0) return kSerialOpenFailed;
  port->writeTimeoutMs = writeTimeoutMs;
  port->transmitArea = workArea.first(static_cast<size_t>(transmitBytes));
  const int status = ApplyLineSettings(*port);
  // A device whose line settings are refused is closed again, so the port reads as not open.
  if (status != kSerialOk) ClosePort(portNumber);
  return status;
}

int PortQuery(int portNumber, int code) {
  const Port* port = PortNumbered(portNumber);
  if (!port) return kSerialNoSuchPort;
  if (code != kStatusQuery) return kSerialBadParameter;
  if (port->fd < 0) return kSerialNotOpen;
  pollfd line{port->fd, POLLOUT, 0};
  // A zero timeout means the query never waits: the line is busy unless poll reports POLLOUT at
  // once.
  return ::poll(&line, 1, 0) == 1 && (line.revents & POLLOUT) ? kSerialOk : kSerialBusy;
}

int SendModemCommand(int portNumber, std::string_view text) {
  const Port* port = PortNumbered(portNumber);
  if (!port) return kSerialNoSuchPort;
  if (text.size() > kLongestCommandText) return kSerialCommandTooLong;
  if (port->fd < 0) return kSerialNotOpen;
  // A text of n characters needs n + 3 bytes; for example, "X1" becomes the 5 bytes A, T, X, 1 and
  // carriage return.
  const size_t length = text.size() + 3;
  // The work-area slice can be shorter than 42 bytes, so this check can refuse a text that the
  // length limit allowed.
  if (length > port->transmitArea.size()) return kSerialCommandTooLong;
  std::span<uint8_t> command = port->transmitArea.first(length);
  command[0] = 'A';
  command[1] = 'T';
  std::copy(text.begin(), text.end(), command.begin() + 2);
  command[length - 1] = '\r';
  return WriteWithin(*port, command) ? kSerialOk : kSerialWriteFailed;
}

int ClosePort(int portNumber) {
  Port* port = PortNumbered(portNumber);
  if (!port) return kSerialNoSuchPort;
  if (port->fd < 0) return kSerialNotOpen;
  ::close(port->fd);
  port->fd = -1;
  port->transmitArea = {};
  return kSerialOk;
}

}  // namespace platform
