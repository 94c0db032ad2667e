#pragma once
// The calendar's selected day is the program's date itself: moving the selection sets it, and
// every drawing reads it back.
#include "platform/runtime/clock.h"

namespace calendar {

inline platform::Date SelectedDate() { return platform::GetDate(); }

inline int MonthLength(int month, int year) { return platform::DaysInMonth(year, month); }

}  // namespace calendar
