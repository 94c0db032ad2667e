#pragma once
// The calendar's entry points: the main screen and the phone book open it, start-up looks at
// today.

namespace calendar {

// The month view and its commands; sets the entry date back on every way out.
void CalendarLoop();
// Fills the appointment and planner key lists from their files.
void LoadCalendarKeys();
// At start-up: opens the calendar when today has an appointment page.
void StartupAppointmentCheck();

// Puts the module's globals back to their start values.
void ResetCalendarState();

}  // namespace calendar
