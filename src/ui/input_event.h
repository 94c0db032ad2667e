#pragma once
// The one input record of the program and the waits that fill it.
#include <cstdint>

namespace ui {

struct InputRecord {
  uint8_t keyChar = 0;   // 0 for an extended key, 255 when a click ended the wait
  uint8_t extCode = 0;   // second code of an extended key; the scan code after ReadKeyDirect
  uint16_t buttons = 0;  // 1 left, 2 right, 3 both; 0 no click
  uint16_t mouseX = 0;
  uint16_t mouseY = 0;
};

extern InputRecord InputEvent;
extern bool mousePresent;

inline constexpr uint8_t kEnter = 13;
inline constexpr uint8_t kEscape = 27;

// A letter key in either case: Key('d') is "d" or "D".
inline bool Key(char lower) {
  return InputEvent.keyChar == lower || InputEvent.keyChar == lower - 'a' + 'A';
}

// Waits for a key or a click. A key wins over a click seen at the same time.
void WaitForInput();
// Waits for a key only: its character in keyChar, its scan code in extCode.
void ReadKeyDirect();

void ResetMouse();
void ShowMouse();
void HideMouse();
void PollMouse();

void Beep();

void ResetInputState();

}  // namespace ui
