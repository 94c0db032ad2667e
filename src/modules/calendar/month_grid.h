#pragma once
// The month view of the selected day: a grid of seven weekday columns and six week rows.

namespace calendar {

// The panel, the date bar, the weekday header, the grid lines and the two month arrows.
void DrawMonthFrame();
// Pass 0 draws every day number with its "N" and "P" marks; pass 1 moves the red frame to the
// selected day. Both work out the layout from the date anew.
void DrawMonthDays(int pass);

}  // namespace calendar
