/*
 * Tests ui::ClickedIn and ui::LeaveWanted, which take the pointer and key from the global
 * ui::InputEvent, so each case first writes that global, mostly through SetClick. ClickedIn gets
 * the box as low x, low y, high x, high y. Its bounds are strict, and kOpenLow and kOpenHigh make
 * a side take every coordinate.
 */
#include "ui/hit_test.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "ui/input_event.h"

namespace {

using ui::Buttons;
using ui::ClickedIn;
using ui::InputEvent;
using ui::kOpenHigh;
using ui::kOpenLow;

void SetClick(uint16_t buttons, uint16_t x, uint16_t y) {
  InputEvent = {};
  InputEvent.keyChar = 255;
  InputEvent.buttons = buttons;
  InputEvent.mouseX = x;
  InputEvent.mouseY = y;
}

// Under kLeft only buttons equal to 1 count, so 3 (left with right) fails; kAny takes any nonzero
// set.
TEST(ClickedIn, BoundsAreStrictAndTheButtonRuleIsKept) {
  struct Case {
    uint16_t buttons, x, y;
    Buttons rule;
    bool inside;
  } const cases[] = {
      {1, 11, 21, Buttons::kLeft, true},  {1, 29, 39, Buttons::kLeft, true},
      {1, 10, 30, Buttons::kLeft, false}, {1, 30, 30, Buttons::kLeft, false},
      {1, 20, 20, Buttons::kLeft, false}, {1, 20, 40, Buttons::kLeft, false},
      {2, 20, 30, Buttons::kLeft, false}, {3, 20, 30, Buttons::kLeft, false},
      {2, 20, 30, Buttons::kAny, true},   {3, 20, 30, Buttons::kAny, true},
      {0, 20, 30, Buttons::kAny, false},  {1, 20, 30, Buttons::kAny, true},
  };
  for (const Case& c : cases) {
    SetClick(c.buttons, c.x, c.y);
    EXPECT_EQ(ClickedIn(10, 20, 30, 40, c.rule), c.inside)
        << "buttons " << c.buttons << " at " << c.x << "," << c.y;
  }
}

TEST(ClickedIn, OpenSidesTakeEveryCoordinate) {
  SetClick(1, 0, 0);
  EXPECT_TRUE(ClickedIn(kOpenLow, kOpenLow, 5, 5));
  SetClick(1, UINT16_MAX, UINT16_MAX);
  EXPECT_TRUE(ClickedIn(5, 5, kOpenHigh, kOpenHigh));
}

// Escape counts, and so does a left click at 25,0 on the Esc label. A right click there does not,
// nor a left one at x 50 or y 15.
TEST(LeaveWanted, EscapeOrALeftClickOnTheEscLabel) {
  InputEvent = {};
  InputEvent.keyChar = ui::kEscape;
  EXPECT_TRUE(ui::LeaveWanted());
  SetClick(1, 25, 0);
  EXPECT_TRUE(ui::LeaveWanted());
  SetClick(2, 25, 5);
  EXPECT_FALSE(ui::LeaveWanted());
  SetClick(1, 50, 5);
  EXPECT_FALSE(ui::LeaveWanted());
  SetClick(1, 25, 15);
  EXPECT_FALSE(ui::LeaveWanted());
}

}  // namespace
