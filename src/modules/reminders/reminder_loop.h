#pragma once

namespace reminders {

void ReminderLoop();
// At start-up: shows the first reminder that falls on today.
void StartupReminderCheck();

}  // namespace reminders
