#pragma once
// The calendar's bars and buttons, and the redraws its commands end with.

namespace calendar {

void CalendarScreen();
// The whole screen: bars, month frame and both passes of the days.
void FullCalendarRedraw();
// The month frame and both passes, for a move to another month or year.
void GridRedraw();

}  // namespace calendar
