#pragma once
// The one page a day may have in HAPPOINT.dat, titled with the day's key.
#include <cstdint>

namespace calendar {

// Read-only view of record n with the "Update ?" label.
void ShowAppointmentPage(int32_t n);
// Edits the selected day's page when it has one.
void UpdateAppointment();
// Edits the selected day's page, making it first in the highest free record (or at the end).
void AddAppointment();
// Blanks the selected day's page in place; the record becomes free.
void DeleteAppointment();

}  // namespace calendar
