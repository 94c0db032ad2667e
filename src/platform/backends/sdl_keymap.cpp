#include "platform/backends/sdl_keymap.h"

#include "platform/display/keymap.h"

namespace platform {

namespace {
// Cursor block and Num Lock-off keypad share their codes; Ctrl and Alt give the enhanced
// keyboard's.
struct NavigationKey {
  SDL_Keycode key;
  SDL_Keycode keypad;
  char digit;
  uint8_t plain, ctrl, alt;
};
constexpr NavigationKey kNavigationKeys[] = {
    {SDLK_HOME, SDLK_KP_7, '7', kScanHome, 119, 151},
    {SDLK_UP, SDLK_KP_8, '8', kScanUp, 141, 152},
    {SDLK_PAGEUP, SDLK_KP_9, '9', kScanPgUp, 132, 153},
    {SDLK_LEFT, SDLK_KP_4, '4', kScanLeft, 115, 155},
    {SDLK_RIGHT, SDLK_KP_6, '6', kScanRight, 116, 157},
    {SDLK_END, SDLK_KP_1, '1', kScanEnd, 117, 159},
    {SDLK_DOWN, SDLK_KP_2, '2', kScanDown, 145, 160},
    {SDLK_PAGEDOWN, SDLK_KP_3, '3', kScanPgDn, 118, 161},
    {SDLK_INSERT, SDLK_KP_0, '0', kScanIns, 146, 162},
    {SDLK_DELETE, SDLK_KP_PERIOD, '.', kScanDel, 147, 163},
};
constexpr uint8_t kScanKeypad5 = 76;

// Keypad keys that type the same character whatever Num Lock says, with their own scan codes.
struct KeypadCharacter {
  SDL_Keycode key;
  KeyPress press;
};
constexpr KeypadCharacter kKeypadCharacters[] = {
    {SDLK_KP_DIVIDE, {'/', 53}}, {SDLK_KP_MULTIPLY, {'*', 55}},     {SDLK_KP_MINUS, {'-', 74}},
    {SDLK_KP_PLUS, {'+', 78}},   {SDLK_KP_ENTER, {13, kScanEnter}},
};

std::optional<KeyPress> FunctionKey(SDL_Keycode key, uint16_t mod) {
  // F1..F10 and F11..F12 lie in two runs of BIOS codes: plain, Shift, Ctrl, Alt.
  int index = key - SDLK_F1;
  uint8_t scan;
  if (index < 10) {
    int bank = (mod & KMOD_ALT) ? 45 : (mod & KMOD_CTRL) ? 35 : (mod & KMOD_SHIFT) ? 25 : 0;
    scan = static_cast<uint8_t>(kScanF1 + bank + index);
  } else {
    int bank = (mod & KMOD_ALT) ? 6 : (mod & KMOD_CTRL) ? 4 : (mod & KMOD_SHIFT) ? 2 : 0;
    scan = static_cast<uint8_t>(kScanF11 + bank + index - 10);
  }
  return KeyPress{0, scan};
}

std::optional<KeyPress> NavigationKeyPress(const NavigationKey& nav, bool keypad, uint16_t mod) {
  bool numLock = (mod & KMOD_NUM) != 0;
  bool shift = (mod & KMOD_SHIFT) != 0;
  // Shift inverts Num Lock on the keypad, as on the PC.
  if (keypad && numLock != shift) return KeyPress{static_cast<uint8_t>(nav.digit), nav.plain};
  if (mod & KMOD_ALT) return KeyPress{0, nav.alt};
  if (mod & KMOD_CTRL) return KeyPress{0, nav.ctrl};
  return KeyPress{0, nav.plain};
}
}  // namespace

std::optional<KeyPress> MapSdlKeyDown(SDL_Keycode key, uint16_t mod) {
  bool ctrl = (mod & KMOD_CTRL) != 0;
  // Right Alt is AltGr on most layouts and types characters; only left Alt makes Alt keys of them.
  bool leftAlt = (mod & KMOD_LALT) != 0;

  if (key >= 'a' && key <= 'z') {
    uint8_t scan = ScanCodeOfChar(static_cast<uint8_t>(key));
    if (leftAlt) return KeyPress{0, scan};
    if (ctrl) return KeyPress{static_cast<uint8_t>(key - 'a' + 1), scan};
    return std::nullopt;
  }
  if (key >= '0' && key <= '9') {
    if (leftAlt) return KeyPress{0, static_cast<uint8_t>(key == '0' ? 129 : 119 + (key - '0'))};
    return std::nullopt;
  }
  if (key >= SDLK_F1 && key <= SDLK_F12) return FunctionKey(key, mod);
  for (const auto& nav : kNavigationKeys) {
    if (key == nav.key) return NavigationKeyPress(nav, false, mod);
    if (key == nav.keypad) return NavigationKeyPress(nav, true, mod);
  }
  if (key == SDLK_KP_5) {
    bool digits = ((mod & KMOD_NUM) != 0) != ((mod & KMOD_SHIFT) != 0);
    if (digits) return KeyPress{'5', kScanKeypad5};
    return std::nullopt;
  }
  for (const auto& entry : kKeypadCharacters)
    if (key == entry.key) return entry.press;

  switch (key) {
    case SDLK_RETURN:
      return KeyPress{static_cast<uint8_t>(ctrl ? 10 : 13), kScanEnter};
    case SDLK_ESCAPE:
      return KeyPress{27, kScanEsc};
    case SDLK_BACKSPACE:
      return KeyPress{static_cast<uint8_t>(ctrl ? 127 : 8), kScanBackspace};
    case SDLK_TAB:
      return KeyPress{static_cast<uint8_t>((mod & KMOD_SHIFT) ? 0 : 9), kScanTab};
    default:
      return std::nullopt;
  }
}

std::vector<KeyPress> MapSdlText(std::string_view utf8) {
  std::vector<KeyPress> keys;
  for (char byte : Utf8ToCp437(utf8)) {
    auto ch = static_cast<uint8_t>(byte);
    // Control characters never come as text; Ctrl combinations are key-downs.
    if (ch >= 32) keys.push_back(CharKey(ch));
  }
  return keys;
}

}  // namespace platform
