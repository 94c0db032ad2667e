#pragma once
// Where a click landed. A rectangle is given as the rule tables give it, x1, y1, x2, y2, and its
// bounds are strict: a click on an edge is outside.
#include <climits>

namespace ui {

// The buttons a rule takes: the left one alone (not both), or any.
enum class Buttons { kLeft, kAny };

// The side of a rectangle that a rule leaves open: beyond every coordinate the mouse reports.
inline constexpr int kOpenLow = -1;
inline constexpr int kOpenHigh = INT_MAX;

// A click of the given buttons strictly inside (x1, y1)-(x2, y2), as InputEvent holds it.
bool ClickedIn(int x1, int y1, int x2, int y2, Buttons buttons = Buttons::kLeft);
// ESC, or a left click on the "ESC" label at the top left corner: how a module's screen is left.
bool LeaveWanted();

}  // namespace ui
