#pragma once

namespace calendar {

// The month view and its commands; sets the entry date back on every way out.
void CalendarLoop();
// Fills the appointment and planner key lists from their files.
void LoadCalendarKeys();
// At start-up: opens the calendar when today has an appointment page.
void StartupAppointmentCheck();

}  // namespace calendar
