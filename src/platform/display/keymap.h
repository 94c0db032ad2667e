#pragma once
// BIOS (character, scan code) pairs for the keys the program knows.
#include <optional>
#include <string>
#include <string_view>

#include "platform/display/input.h"

namespace platform {

enum ScanCode : uint8_t {
  kScanEsc = 1,
  kScanBackspace = 14,
  kScanTab = 15,
  kScanEnter = 28,
  kScanSpace = 57,
  kScanF1 = 59,
  kScanF10 = 68,
  kScanHome = 71,
  kScanUp = 72,
  kScanPgUp = 73,
  kScanLeft = 75,
  kScanRight = 77,
  kScanEnd = 79,
  kScanDown = 80,
  kScanPgDn = 81,
  kScanIns = 82,
  kScanDel = 83,
  kScanF11 = 133,
  kScanF12 = 134,
};

// The scan code of the key that types this ASCII character on a US keyboard (0 if none).
uint8_t ScanCodeOfChar(uint8_t ch);
// A typed code page 437 byte as a key press.
KeyPress CharKey(uint8_t ch);
// Script key names: one character, Enter, Esc, F1..F12, Alt+X, Ctrl+X, KP0..KP9, KP. ...
std::optional<KeyPress> NamedKey(std::string_view name);

// One Unicode code point as a code page 437 byte.
std::optional<uint8_t> UnicodeToCp437(char32_t code);
// UTF-8 text as code page 437 bytes; characters code page 437 lacks are skipped.
std::string Utf8ToCp437(std::string_view text);

}  // namespace platform
