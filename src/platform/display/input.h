#pragma once
// Keyboard and mouse as the program sees them: a BIOS-style key buffer of
// (character, scan code) pairs and a mouse whose clicks are counted per press.
#include <cstdint>

namespace platform {

struct KeyPress {
  uint8_t ch = 0;    // character code; 0 for an extended key
  uint8_t scan = 0;  // scan code
};

struct MouseState {
  int x = 0;
  int y = 0;
  unsigned buttons = 0;  // bit 0 left, bit 1 right
};

// A press counts once; a button held longer than this repeats at kRepeatMs.
constexpr int kRepeatDelayMs = 400;
constexpr int kRepeatMs = 100;
// While the program unwinds after a close, this many synthetic ESC keys end it at once.
constexpr int kUnwindBound = 10000;

void ResetInput();
// Non-blocking: is a key in the buffer?
bool KeyWaiting();
// Blocks until a key is in the buffer and takes it.
KeyPress ReadKey();
// Blocks until a key is in the buffer or, when withMouse, a click is ready.
// Shows the screen first; uses no CPU while it waits.
void WaitForKeyOrClick(bool withMouse);

bool MouseReset();
void MouseShow();
void MouseHide();
// Position now; buttons of a click ready since the last poll (a press or a repeat), else 0.
MouseState MousePoll();

// True once the user closed the window, a signal arrived or the script ended:
// every key read then answers ESC until the program has left.
bool Unwinding();

}  // namespace platform
