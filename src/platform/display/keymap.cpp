/*
 * Turns characters and script key names into BIOS (character, scan code) pairs. NamedKey tries the
 * fixed names, then F1..F10, then Alt+ and Ctrl+ letters, then a single byte, then a UTF-8 name
 * that converts to exactly one code page 437 byte.
 */
#include "platform/display/keymap.h"

#include <array>
#include <cctype>

#include "platform/text/cp437.h"

namespace platform {

namespace {
// US keyboard: which key types each ASCII character.
constexpr std::array<uint8_t, 128> MakeScanTable() {
  std::array<uint8_t, 128> t{};
  const char* rows[] = {"1234567890-=", "qwertyuiop[]", "asdfghjkl;'", "zxcvbnm,./"};
  const char* shifted[] = {"!@#$%^&*()_+", "QWERTYUIOP{}", "ASDFGHJKL:\"", "ZXCVBNM<>?"};
  const uint8_t first[] = {2, 16, 30, 44};
  // The i-th key of a row gets the row's first scan code plus i, and its shifted character shares
  // it: 'q' and 'Q' get 16, 'w' gets 17, '=' gets 2 + 11 = 13; characters not listed stay 0.
  for (int r = 0; r < 4; ++r) {
    for (int i = 0; rows[r][i]; ++i) {
      t[static_cast<uint8_t>(rows[r][i])] = first[r] + i;
      t[static_cast<uint8_t>(shifted[r][i])] = first[r] + i;
    }
  }
  t['`'] = t['~'] = 41;
  t['\\'] = t['|'] = 43;
  t[' '] = kScanSpace;
  t[13] = kScanEnter;
  t[27] = kScanEsc;
  t[8] = kScanBackspace;
  t[9] = kScanTab;
  return t;
}
constexpr std::array<uint8_t, 128> kScanOfChar = MakeScanTable();

struct NamedEntry {
  std::string_view name;
  KeyPress key;
};
// Keypad digits carry their digit but the scan code of the navigation key on the same key, such as
// KP8 with 72, like Up.
constexpr NamedEntry kNamedKeys[] = {
    {"Enter", {13, kScanEnter}}, {"Esc", {27, kScanEsc}},     {"Backspace", {8, kScanBackspace}},
    {"Tab", {9, kScanTab}},      {"Space", {32, kScanSpace}}, {"Up", {0, kScanUp}},
    {"Down", {0, kScanDown}},    {"Left", {0, kScanLeft}},    {"Right", {0, kScanRight}},
    {"Home", {0, kScanHome}},    {"End", {0, kScanEnd}},      {"PgUp", {0, kScanPgUp}},
    {"PgDn", {0, kScanPgDn}},    {"Ins", {0, kScanIns}},      {"Del", {0, kScanDel}},
    {"F11", {0, kScanF11}},      {"F12", {0, kScanF12}},      {"KP.", {'.', kScanDel}},
    {"KP0", {'0', 82}},          {"KP1", {'1', 79}},          {"KP2", {'2', 80}},
    {"KP3", {'3', 81}},          {"KP4", {'4', 75}},          {"KP5", {'5', 76}},
    {"KP6", {'6', 77}},          {"KP7", {'7', 71}},          {"KP8", {'8', 72}},
    {"KP9", {'9', 73}},
};
}  // namespace

uint8_t ScanCodeOfChar(uint8_t ch) { return ch < 128 ? kScanOfChar[ch] : 0; }

KeyPress CharKey(uint8_t ch) { return {ch, ScanCodeOfChar(ch)}; }

std::optional<KeyPress> NamedKey(std::string_view name) {
  for (const auto& entry : kNamedKeys)
    if (entry.name == name) return entry.key;
  // F11 and F12 are already matched above; here F1 to F10 give kScanF1 + n - 1, so F10 is 59 + 9 =
  // 68, while F0, F13 or a non-digit give nothing.
  if (name.size() >= 2 && name[0] == 'F' && name.size() <= 3) {
    int n = 0;
    for (char c : name.substr(1)) {
      if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
      n = n * 10 + (c - '0');
    }
    if (n >= 1 && n <= 10) return KeyPress{0, static_cast<uint8_t>(kScanF1 + n - 1)};
    return std::nullopt;
  }
  for (std::string_view prefix : {"Alt+", "Ctrl+"}) {
    if (name.size() == prefix.size() + 1 && name.substr(0, prefix.size()) == prefix) {
      char letter = static_cast<char>(std::tolower(static_cast<unsigned char>(name.back())));
      if (letter < 'a' || letter > 'z') return std::nullopt;
      uint8_t scan = ScanCodeOfChar(letter);
      if (prefix == "Alt+") return KeyPress{0, scan};
      // The letter is case-folded; Alt gives character 0 and Ctrl the control code 1..26, both
      // with the letter's scan code, so Ctrl+C is {3, 46}.
      return KeyPress{static_cast<uint8_t>(letter - 'a' + 1), scan};
    }
  }
  if (name.size() == 1) return CharKey(static_cast<uint8_t>(name[0]));
  std::string bytes = Utf8ToCp437(name);
  if (bytes.size() == 1) return CharKey(static_cast<uint8_t>(bytes[0]));
  return std::nullopt;
}

std::optional<uint8_t> UnicodeToCp437(char32_t code) {
  if (code >= 32 && code < 127) return static_cast<uint8_t>(code);
  for (int b = 1; b < 256; ++b)
    if (kCp437Unicode[b] == code) return static_cast<uint8_t>(b);
  return std::nullopt;
}

std::string Utf8ToCp437(std::string_view text) {
  std::string out;
  size_t i = 0;
  while (i < text.size()) {
    unsigned char lead = text[i];
    // Continuation bytes used as leads give -1 and are skipped, as is a lead whose sequence would
    // run past the end of the text.
    int extra = lead < 0x80 ? 0 : lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
    if (extra < 0 || i + extra >= text.size()) {
      ++i;
      continue;
    }
    // The mask keeps the lead's payload bits: 0x1F for two bytes, 0x0F for three, 0x07 for four;
    // C3 A9 gives (3 << 6) | 0x29 = 0xE9.
    char32_t code = extra == 0 ? lead : lead & (0x3F >> extra);
    bool valid = true;
    for (int k = 1; k <= extra; ++k) {
      unsigned char c = text[i + k];
      if ((c & 0xC0) != 0x80) valid = false;
      code = (code << 6) | (c & 0x3F);
    }
    i += valid ? extra + 1 : 1;
    if (!valid) continue;
    if (code < 32 || code == 127) {
      out += static_cast<char>(code);
    } else if (auto byte = UnicodeToCp437(code)) {
      out += static_cast<char>(*byte);
    }
  }
  return out;
}

}  // namespace platform
