/*
 * Tests the shared InputEvent against rectangles with strict edges.
 */
#include "ui/hit_test.h"

#include "ui/input_event.h"

namespace ui {

bool ClickedIn(int x1, int y1, int x2, int y2, Buttons buttons) {
  const InputRecord& event = InputEvent;
  const bool pressed = buttons == Buttons::kAny ? event.buttons != 0 : event.buttons == 1;
  return pressed && x1 < event.mouseX && event.mouseX < x2 && y1 < event.mouseY &&
         event.mouseY < y2;
}

// The label box spans (0, -1)-(50, 15), so x 1 to 49 and y 0 to 14 count.
bool LeaveWanted() { return InputEvent.keyChar == kEscape || ClickedIn(0, kOpenLow, 50, 15); }

}  // namespace ui
