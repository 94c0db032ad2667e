#pragma once
// Card files, settings, environment and screen checks for the phone book tests.
#include <termios.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/display/graphics.h"
#include "support/temp_data_dir.h"

namespace phone_tests {

constexpr size_t kCardSize = 1196;
constexpr int kFields = 16;

// The fields of one card in screen order (nine card lines, then seven note lines); fields left
// out are empty.
using Card = std::vector<std::string>;

// A card file as the program writes it: each field's text, zeros behind it.
std::vector<uint8_t> CardFileBytes(const std::vector<Card>& cards);
// Field 0..15 of card n as its length byte says; "(no card)" when the file lacks the card.
std::string FieldText(const std::vector<uint8_t>& file, int n, int field);
// A card with field k holding prefix + (k + 1), for every field.
Card FullCard(const std::string& prefix);

// The 17 settings lines: the defaults with these values.
std::string SettingsText(int phoneBookKind, int dialMode = 0, int modemPort = 1);

// The text of a script that ends with a screenshot into path.
std::string Shot(const std::string& path);
// Loads the screenshot as the current screen and deletes the file; false when there is none.
bool LoadShot(const std::string& path);

// Whether (x, y) shows text in colour over a plain background, pixel for pixel.
bool ShowsText(int x, int y, const std::string& text, int color, int background);

// Runs the phone book module by itself on the cards of the data directory, then the script; the
// screen stays as the phone book left it.
void RunPhoneBook(const std::string& script, int phoneBookKind = 1);

// An environment variable set (or removed) while the object lives.
class ScopedEnv {
 public:
  ScopedEnv(std::string name, const std::optional<std::string>& value);
  ~ScopedEnv();
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  std::string name_;
  std::optional<std::string> previous_;
};

// A pseudo-terminal whose device end stands in for a modem's serial port. The test keeps that end
// open too, so the line settings the program made can be read afterwards.
class PseudoTerminal {
 public:
  PseudoTerminal();
  ~PseudoTerminal();
  PseudoTerminal(const PseudoTerminal&) = delete;
  PseudoTerminal& operator=(const PseudoTerminal&) = delete;

  const std::string& DevicePath() const { return devicePath_; }
  // Everything written to the device so far.
  std::string Received();
  termios LineSettings() const;

 private:
  int controller_ = -1;
  int device_ = -1;
  std::string devicePath_;
};

}  // namespace phone_tests
