/*
 * Returns every global to its start value so that one process can run the program again: platform
 * input, console and graphics, then the UI, editing and store state, the settings and help text,
 * the shell globals and each module's state. A new global left out of this list would start a
 * later run with the value an earlier run left.
 */
#include "app/program_state.h"

#include "app/main_screen.h"
#include "editing/editing_state.h"
#include "modules/calendar/calendar.h"
#include "modules/journal/journal.h"
#include "modules/phonebook/phonebook.h"
#include "modules/planner/planner.h"
#include "modules/reminders/reminders.h"
#include "modules/todo/todo.h"
#include "platform/display/console.h"
#include "platform/display/graphics.h"
#include "platform/display/input.h"
#include "platform/runtime/host.h"
#include "shell/help.h"
#include "shell/settings.h"
#include "shell/shell_state.h"
#include "store/record_file.h"
#include "ui/input_event.h"

namespace app {

void ResetProgramState() {
  platform::TakeExitHook();
  platform::ResetInput();
  platform::ConsoleReset();
  platform::ResetGraphics();
  ui::ResetInputState();
  editing::ResetEditingState();
  store::ResetStoreState();
  shell::ResetSettings();
  shell::HelpText.fill(0);
  iconsOff = false;
  shell::livePattern = 0;
  shell::todayKey.clear();
  planner::ResetPlannerState();
  calendar::ResetCalendarState();
  journal::ResetJournalState();
  reminders::ResetReminderState();
  todo::ResetTodoState();
  phonebook::ResetPhoneBookState();
}

}  // namespace app
