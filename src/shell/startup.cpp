/*
 * Brings the program from the command line to its first main screen. Settings are read before
 * anything that uses them: the pattern, the password check, the mouse and the choice of pop-ups.
 */
#include "shell/startup.h"

#include "modules/calendar/calendar_loop.h"
#include "modules/planner/day_plan_search.h"
#include "modules/reminders/reminder_loop.h"
#include "shell/data_files.h"
#include "shell/help.h"
#include "shell/main_screen.h"
#include "shell/note_popup.h"
#include "shell/password.h"
#include "shell/settings.h"
#include "shell/shell_state.h"
#include "ui/graphics_mode.h"
#include "ui/input_event.h"

namespace shell {

void StartUp(bool firstArgumentOff) {
  iconsOff = firstArgumentOff;
  ui::StartGraphics();
  LoadHelp();
  ReadSettings();
  // The setting is 16 bits wide, and only its low byte is kept here.
  livePattern = static_cast<uint8_t>(ConfigSettings.backgroundPattern);
  CreateMissingDataFiles();
  if (!ConfigSettings.password.empty()) AskPassword();
  ui::ResetMouse();
  if (ConfigSettings.mouseOff == 1) ui::mousePresent = false;
  calendar::LoadCalendarKeys();
  planner::BuildDateKey();
  todayKey = planner::SelectedDateKey;
  uint8_t popups = ConfigSettings.startupPopups;
  // The setting picks the pop-ups: 4, the default, runs both checks; 0 or 3 runs only the
  // reminders; 1 or 2 runs only the appointments; any other value runs neither.
  if (popups == 0 || popups == 3 || popups == 4) reminders::StartupReminderCheck();
  if (popups == 1 || popups == 2 || popups == 4) calendar::StartupAppointmentCheck();
  NotePopup();
  DrawMainScreen();
}

}  // namespace shell
