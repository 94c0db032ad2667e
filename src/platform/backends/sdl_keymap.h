#pragma once
// SDL keyboard events as BIOS (character, scan code) pairs.
//
// Printable characters come from SDL's text events, so the user's keyboard
// layout, dead keys and compose sequences decide what is typed. Key-down events
// supply everything text cannot: Enter, ESC, the cursor and function keys, the
// keypad, and Ctrl and Alt combinations.
#include <SDL.h>

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/display/input.h"

namespace platform {

// The key a key-down makes by itself; nothing when the key types text (or is no key).
// When it answers a key, the text event of the same press must be dropped.
std::optional<KeyPress> MapSdlKeyDown(SDL_Keycode key, uint16_t mod);
// Typed text (UTF-8) as keys; characters code page 437 lacks are dropped.
std::vector<KeyPress> MapSdlText(std::string_view utf8);

}  // namespace platform
