/*
 * Takes the program from the command line to the first main screen. Graphics and help come first,
 * then the settings, which all later steps read. Then come the missing data files, the password,
 * the mouse, the date keys, the start-up checks and the note.
 */
#include "app/startup.h"

#include "app/main_screen.h"
#include "app/note_popup.h"
#include "app/password.h"
#include "modules/calendar/calendar.h"
#include "modules/planner/planner.h"
#include "modules/reminders/reminders.h"
#include "shell/data_files.h"
#include "shell/help.h"
#include "shell/settings.h"
#include "shell/shell_state.h"
#include "ui/graphics_mode.h"
#include "ui/input_event.h"

namespace app {

void StartUp(bool firstArgumentOff) {
  iconsOff = firstArgumentOff;
  ui::StartGraphics();
  shell::LoadHelp();
  shell::ReadSettings();
  shell::livePattern = static_cast<uint8_t>(shell::ConfigSettings.backgroundPattern);
  shell::CreateMissingDataFiles();
  if (!shell::ConfigSettings.password.empty()) AskPassword();
  ui::ResetMouse();
  if (shell::ConfigSettings.mouseOff == 1) ui::mousePresent = false;
  calendar::LoadCalendarKeys();
  planner::BuildDateKey();
  // todayKey keeps the key built here after any later selection changes SelectedDateKey.
  shell::todayKey = planner::SelectedDateKey;
  // Values 0 and 3 run only the reminder check, 1 and 2 only the appointment check, 4 runs both,
  // and any other value runs neither.
  uint8_t popups = shell::ConfigSettings.startupPopups;
  if (popups == 0 || popups == 3 || popups == 4) reminders::StartupReminderCheck();
  if (popups == 1 || popups == 2 || popups == 4) calendar::StartupAppointmentCheck();
  NotePopup();
  DrawMainScreen();
}

}  // namespace app
