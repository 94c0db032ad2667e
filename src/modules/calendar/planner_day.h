#pragma once
// The selected day's page in the daily planner, reached from the calendar.

namespace calendar {

// Opens the day's planner page, making it first in the first free record (or at the end).
void OpenPlannerDay();
// Blanks the day's planner page with the key " ", which is neither a day nor free.
void DeletePlannerDay();

}  // namespace calendar
