/*
 * Keeps the program's one input record and whether a mouse was found; mouse calls do nothing
 * without one. WaitForInput clears the record, shows the cursor, blocks until a key or a click,
 * and hides the cursor again.
 */
#include "ui/input_event.h"

#include "platform/display/input.h"
#include "platform/runtime/host.h"

namespace ui {

InputRecord InputEvent;
bool mousePresent = false;

void ResetInputState() {
  InputEvent = {};
  mousePresent = false;
}

// mousePresent stays false when the reset finds no mouse.
void ResetMouse() { mousePresent = platform::MouseReset(); }

void ShowMouse() {
  if (mousePresent) platform::MouseShow();
}

void HideMouse() {
  if (mousePresent) platform::MouseHide();
}

void PollMouse() {
  platform::MouseState state = platform::MousePoll();
  InputEvent.buttons = static_cast<uint16_t>(state.buttons);
  InputEvent.mouseX = static_cast<uint16_t>(state.x);
  InputEvent.mouseY = static_cast<uint16_t>(state.y);
}

void WaitForInput() {
  InputEvent.buttons = 0;
  // 255 stays in keyChar when a click ends the wait, which is how callers tell a click from a key.
  InputEvent.keyChar = 255;
  InputEvent.extCode = 0;
  ShowMouse();
  for (;;) {
    // Blocks until there is something to look at; no polling while idle.
    platform::WaitForKeyOrClick(mousePresent);
    if (platform::KeyWaiting()) {
      platform::KeyPress key = platform::ReadKey();
      InputEvent.keyChar = key.ch;
      // Only an extended key sets extCode; for an ordinary key it stays 0.
      if (key.ch == 0) InputEvent.extCode = key.scan;
      // A key read as 255 would look like a click, so it is dropped and the wait goes on.
      if (InputEvent.keyChar != 255) break;
      continue;
    }
    if (mousePresent) {
      PollMouse();
      // A mouse that moved without a button pressed does not end the wait.
      if (InputEvent.buttons != 0) break;
    }
  }
  HideMouse();
}

void ReadKeyDirect() {
  platform::KeyPress key = platform::ReadKey();
  InputEvent.keyChar = key.ch;
  InputEvent.extCode = key.scan;
}

void Beep() { platform::Sound(900, 25); }

}  // namespace ui
