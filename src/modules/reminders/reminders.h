#pragma once
// The fifteen yearly reminders in "HREMIND.DAT" and today's reminder at start-up.

namespace reminders {

// The selected entry, 0..14.
extern int currentEntry;

void ReminderLoop();
// At start-up: shows the first reminder that falls on today.
void StartupReminderCheck();

void ReminderListScreen();
void ReminderPageFrame();
void DrawReminderPage();
// Asks month, day and description afresh, then edits the text; stores the entry.
void EditReminder();

void ResetReminderState();

}  // namespace reminders
