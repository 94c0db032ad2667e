/*
 * Table-driven checks of the SDL input mapping. MapSdlKeyDown turns a keycode plus a modifier mask
 * into an optional KeyPress holding a character and a BIOS-style scan code. MapSdlText turns the
 * UTF-8 text of a text event into a list of code page 437 keys. Printable keys give nothing on
 * key-down, so the key reaches the program only through its text event.
 */
#include "platform/backends/sdl_keymap.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace platform {
namespace {

struct KeyDownCase {
  const char* what;
  SDL_Keycode key;
  // The modifier mask combines KMOD_ bits, for example kNum | KMOD_LSHIFT.
  uint16_t mod;
  int ch;  // -1: the key-down gives no key (its text event types it)
  int scan;
};

constexpr uint16_t kNone = KMOD_NONE;
constexpr uint16_t kNum = KMOD_NUM;

// The modifiers pick both fields. Shift+F1 gives scan 84, Ctrl+F10 gives 103, and Alt+F2 gives
// 105. With Num Lock a keypad key gives its digit plus the cursor scan; without it the same key
// gives character 0, and Shift swaps the two behaviours. Left Alt on a letter gives character 0
// with the letter's scan, while right Alt is left to the text event. Ctrl+letter gives the
// letter's place in the alphabet, so A gives 1 and Z gives 26.
const KeyDownCase kKeyDownCases[] = {
    {"plain letter types through text", SDLK_a, kNone, -1, 0},
    {"shifted letter types through text", SDLK_a, KMOD_LSHIFT, -1, 0},
    {"digit types through text", SDLK_7, kNone, -1, 0},
    {"punctuation types through text", SDLK_SEMICOLON, kNone, -1, 0},
    {"space types through text", SDLK_SPACE, kNone, -1, 0},
    {"Enter", SDLK_RETURN, kNone, 13, 28},
    {"keypad Enter", SDLK_KP_ENTER, kNum, 13, 28},
    {"ESC", SDLK_ESCAPE, kNone, 27, 1},
    {"Backspace", SDLK_BACKSPACE, kNone, 8, 14},
    {"Tab", SDLK_TAB, kNone, 9, 15},
    {"Shift+Tab", SDLK_TAB, KMOD_LSHIFT, 0, 15},
    {"F1", SDLK_F1, kNone, 0, 59},
    {"F10", SDLK_F10, kNone, 0, 68},
    {"F11", SDLK_F11, kNone, 0, 133},
    {"F12", SDLK_F12, kNone, 0, 134},
    {"Shift+F1", SDLK_F1, KMOD_RSHIFT, 0, 84},
    {"Ctrl+F10", SDLK_F10, KMOD_LCTRL, 0, 103},
    {"Alt+F2", SDLK_F2, KMOD_LALT, 0, 105},
    {"Alt+F12", SDLK_F12, KMOD_LALT, 0, 140},
    {"Home", SDLK_HOME, kNone, 0, 71},
    {"Up", SDLK_UP, kNone, 0, 72},
    {"PgUp", SDLK_PAGEUP, kNone, 0, 73},
    {"Left", SDLK_LEFT, kNone, 0, 75},
    {"Right", SDLK_RIGHT, kNone, 0, 77},
    {"End", SDLK_END, kNone, 0, 79},
    {"Down", SDLK_DOWN, kNone, 0, 80},
    {"PgDn", SDLK_PAGEDOWN, kNone, 0, 81},
    {"Ins", SDLK_INSERT, kNone, 0, 82},
    {"Del", SDLK_DELETE, kNone, 0, 83},
    {"Num Lock does not touch the cursor block", SDLK_UP, kNum, 0, 72},
    {"Ctrl+Left", SDLK_LEFT, KMOD_RCTRL, 0, 115},
    {"Ctrl+PgUp", SDLK_PAGEUP, KMOD_LCTRL, 0, 132},
    {"KP7 with Num Lock", SDLK_KP_7, kNum, '7', 71},
    {"KP8 with Num Lock", SDLK_KP_8, kNum, '8', 72},
    {"KP9 with Num Lock", SDLK_KP_9, kNum, '9', 73},
    {"KP4 with Num Lock", SDLK_KP_4, kNum, '4', 75},
    {"KP5 with Num Lock", SDLK_KP_5, kNum, '5', 76},
    {"KP6 with Num Lock", SDLK_KP_6, kNum, '6', 77},
    {"KP1 with Num Lock", SDLK_KP_1, kNum, '1', 79},
    {"KP2 with Num Lock", SDLK_KP_2, kNum, '2', 80},
    {"KP3 with Num Lock", SDLK_KP_3, kNum, '3', 81},
    {"KP0 with Num Lock", SDLK_KP_0, kNum, '0', 82},
    {"KP. with Num Lock", SDLK_KP_PERIOD, kNum, '.', 83},
    {"KP7 without Num Lock is Home", SDLK_KP_7, kNone, 0, 71},
    {"KP2 without Num Lock is Down", SDLK_KP_2, kNone, 0, 80},
    {"KP0 without Num Lock is Ins", SDLK_KP_0, kNone, 0, 82},
    {"KP. without Num Lock is Del", SDLK_KP_PERIOD, kNone, 0, 83},
    {"KP5 without Num Lock is no key", SDLK_KP_5, kNone, -1, 0},
    {"Shift turns Num Lock's digits into cursor keys", SDLK_KP_4, kNum | KMOD_LSHIFT, 0, 75},
    {"Shift gives digits without Num Lock", SDLK_KP_9, KMOD_RSHIFT, '9', 73},
    {"keypad plus", SDLK_KP_PLUS, kNone, '+', 78},
    {"keypad minus", SDLK_KP_MINUS, kNum, '-', 74},
    {"Alt+A", SDLK_a, KMOD_LALT, 0, 30},
    {"Alt+D", SDLK_d, KMOD_LALT, 0, 32},
    {"Alt+X", SDLK_x, KMOD_LALT, 0, 45},
    {"Alt+M", SDLK_m, KMOD_LALT | KMOD_LSHIFT, 0, 50},
    {"Alt+1", SDLK_1, KMOD_LALT, 0, 120},
    {"Alt+0", SDLK_0, KMOD_LALT, 0, 129},
    {"right Alt (AltGr) leaves the letter to text", SDLK_q, KMOD_RALT, -1, 0},
    {"Ctrl+A", SDLK_a, KMOD_LCTRL, 1, 30},
    {"Ctrl+D", SDLK_d, KMOD_RCTRL, 4, 32},
    {"Ctrl+I is not Tab", SDLK_i, KMOD_LCTRL, 9, 23},
    {"Ctrl+Y", SDLK_y, KMOD_LCTRL | KMOD_LSHIFT, 25, 21},
    {"Ctrl+Z", SDLK_z, KMOD_LCTRL, 26, 44},
    {"Ctrl+Enter", SDLK_RETURN, KMOD_LCTRL, 10, 28},
    {"Caps Lock changes nothing for keys", SDLK_F3, KMOD_CAPS, 0, 61},
    {"a modifier alone is no key", SDLK_LSHIFT, KMOD_LSHIFT, -1, 0},
};

// A case with ch < 0 expects no key at all. Any other case first asserts that a key exists, then
// compares both fields.
TEST(SdlKeymapTest, KeyDownGivesBiosCodes) {
  for (const auto& c : kKeyDownCases) {
    SCOPED_TRACE(c.what);
    auto press = MapSdlKeyDown(c.key, c.mod);
    if (c.ch < 0) {
      EXPECT_FALSE(press.has_value());
      continue;
    }
    ASSERT_TRUE(press.has_value());
    EXPECT_EQ(press->ch, c.ch);
    EXPECT_EQ(press->scan, c.scan);
  }
}

struct TextCase {
  const char* text;
  // The expected keys for one text event, in order. An empty list means every character was
  // dropped.
  std::vector<std::pair<int, int>> keys;  // (character, scan code)
};

// ASCII characters take the scan code of their key, so '7' and '&' both get scan 8. Characters
// that code page 437 has but ASCII lacks get scan 0. Characters outside the code page are dropped
// without a placeholder, while their neighbours still come through.
const TextCase kTextCases[] = {
    {"a", {{'a', 30}}},
    {"A", {{'A', 30}}},
    {"7", {{'7', 8}}},
    {"&", {{'&', 8}}},
    {" ", {{32, 57}}},
    {"/", {{'/', 53}}},
    {"\"", {{'"', 40}}},
    {"\xC3\xA9", {{130, 0}}},                    // é
    {"\xC3\xBC\xC3\xB1", {{129, 0}, {164, 0}}},  // üñ, one event from an input method
    {"\xC2\xA3", {{156, 0}}},                    // £
    {"\xE2\x82\xAC", {}},                        // € is not in code page 437
    {"x\xE2\x82\xACy", {{'x', 45}, {'y', 21}}},
};

TEST(SdlKeymapTest, TextGivesCodePage437Keys) {
  for (const auto& c : kTextCases) {
    SCOPED_TRACE(c.text);
    std::vector<std::pair<int, int>> keys;
    // Each KeyPress is flattened to a (character, scan) pair, so EXPECT_EQ can compare and print
    // whole lists.
    for (KeyPress key : MapSdlText(c.text)) keys.emplace_back(key.ch, key.scan);
    EXPECT_EQ(keys, c.keys);
  }
}

}  // namespace
}  // namespace platform
