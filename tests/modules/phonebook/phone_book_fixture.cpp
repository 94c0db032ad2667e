/*
 * Builds card files byte by byte, reads single fields back, writes the settings text, saves and
 * reloads screenshots, runs the phone book module alone, and wraps an environment variable and a
 * modem's serial port in objects that undo themselves. A card is 1196 bytes: six fields of 81
 * bytes, then ten of 71 (6 × 81 + 10 × 71 = 1196), each a length byte followed by the text and
 * zeros. RunPhoneBook starts the session with the script first and only then sets the kind, so the
 * kind is what ConfigSettings holds when PhoneBookLoop begins. ScopedEnv and PseudoTerminal give
 * back what they set up in their destructors.
 */
#include "modules/phonebook/phone_book_fixture.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "modules/phonebook/phonebook.h"
#include "modules/reminders/list_test_support.h"
#include "shell/screen_checks.h"
#include "shell/settings.h"

namespace phone_tests {

namespace {
// Field 5 starts at 5 × 81 = 405; field 7 at 486 + 71 × 1 = 557, where 486 is the end of the six
// long fields.
constexpr size_t FieldOffset(int field) { return field < 6 ? 81 * field : 486 + 71 * (field - 6); }
// The size counts the length byte, so a field holds at most 80 or 70 characters of text.
constexpr size_t FieldSize(int field) { return field < 6 ? 81 : 71; }
}  // namespace

std::vector<uint8_t> CardFileBytes(const std::vector<Card>& cards) {
  // Zero-filled, so an empty Card becomes an all-zero card and fields left out stay zero.
  std::vector<uint8_t> file(kCardSize * cards.size(), 0);
  for (size_t n = 0; n < cards.size(); ++n) {
    // Fields past the sixteenth are dropped.
    for (int field = 0; field < static_cast<int>(cards[n].size()) && field < kFields; ++field) {
      const std::string& text = cards[n][field];
      uint8_t* place = file.data() + n * kCardSize + FieldOffset(field);
      // Text is clipped to fit: 100 characters in field 0 store as 80.
      place[0] = static_cast<uint8_t>(std::min(text.size(), FieldSize(field) - 1));
      std::copy_n(text.begin(), place[0], place + 1);
    }
  }
  return file;
}

std::string FieldText(const std::vector<uint8_t>& file, int n, int field) {
  if (file.size() < (n + 1) * kCardSize) return "(no card)";
  const uint8_t* place = file.data() + n * kCardSize + FieldOffset(field);
  // The length byte is trusted only up to the field's room, so a byte of 200 in a short field
  // reads as 70 characters.
  const size_t length = std::min<size_t>(place[0], FieldSize(field) - 1);
  return {place + 1, place + 1 + length};
}

Card FullCard(const std::string& prefix) {
  Card card;
  // Fields are counted from 1 here, so index k holds prefix + (k + 1), e.g. "T1" first and "T16"
  // last.
  for (int field = 1; field <= kFields; ++field) card.push_back(prefix + std::to_string(field));
  return card;
}

std::string SettingsText(int phoneBookKind, int dialMode, int modemPort) {
  return std::to_string(modemPort) + "\r\n" + std::to_string(dialMode) +
         "\r\n\r\n \r\n0\r\n\r\n9\r\n1\r\n0\r\n7\r\n0\r\n7\r\n8\r\n0\r\n4\r\n" +
         std::to_string(phoneBookKind) + "\r\n6\r\n";
}

std::string Shot(const std::string& path) { return "screenshot " + path + "\n"; }

bool LoadShot(const std::string& path) {
  const auto pixels = shell_tests::ReadScreenshot(path);
  // The file is removed before the result is checked, so even an unreadable shot leaves nothing
  // behind.
  std::filesystem::remove(path);
  if (!pixels) return false;
  // Replaces the live framebuffer, so ShowsText and GetPixel then inspect the shot.
  platform::Pixels() = *pixels;
  return true;
}

bool ShowsText(int x, int y, const std::string& text, int color, int background) {
  return list_tests::ShowsText(x, y, text, color, background);
}

void RunPhoneBook(const std::string& script, int phoneBookKind) {
  list_tests::StartSession(script);
  shell::ConfigSettings.phoneBookKind = static_cast<uint8_t>(phoneBookKind);
  phonebook::PhoneBookLoop();
}

ScopedEnv::ScopedEnv(std::string name, const std::optional<std::string>& value)
    : name_(std::move(name)) {
  // The old value is kept so the destructor can put it back, or remove the variable when there was
  // none.
  if (const char* previous = std::getenv(name_.c_str())) previous_ = previous;
  if (value) {
    ::setenv(name_.c_str(), value->c_str(), 1);
  } else {
    ::unsetenv(name_.c_str());
  }
}

ScopedEnv::~ScopedEnv() {
  if (previous_) {
    ::setenv(name_.c_str(), previous_->c_str(), 1);
  } else {
    ::unsetenv(name_.c_str());
  }
}

PseudoTerminal::PseudoTerminal() {
  // O_NOCTTY keeps the pseudo-terminal from becoming the test process's controlling terminal.
  controller_ = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (controller_ < 0 || ::grantpt(controller_) != 0 || ::unlockpt(controller_) != 0) {
    throw std::runtime_error("no pseudo-terminal");
  }
  devicePath_ = ::ptsname(controller_);
  // The device end stays open for the object's life; LineSettings reads the settings through it.
  device_ = ::open(devicePath_.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (device_ < 0) throw std::runtime_error("cannot open " + devicePath_);
}

PseudoTerminal::~PseudoTerminal() {
  ::close(device_);
  ::close(controller_);
}

std::string PseudoTerminal::Received() {
  std::string bytes;
  pollfd ready{controller_, POLLIN, 0};
  // Each wait is 50 ms; reading stops at the first wait with no data, so the bytes are drained and
  // a second call returns only what was written since.
  while (::poll(&ready, 1, 50) == 1 && (ready.revents & POLLIN)) {
    char buffer[256];
    const ssize_t n = ::read(controller_, buffer, sizeof buffer);
    // A read error or end of data ends the collection with what was read so far.
    if (n <= 0) break;
    bytes.append(buffer, static_cast<size_t>(n));
  }
  return bytes;
}

termios PseudoTerminal::LineSettings() const {
  // Starts zeroed; tcgetattr fills it from the device end.
  termios line{};
  ::tcgetattr(device_, &line);
  return line;
}

}  // namespace phone_tests
