/*
 * Puts the whole program back to its start state by calling each part's reset in turn: the
 * platform layers, input and editing state, the record store, the settings and the shell's own
 * globals, then each module's state.
 */
#include "shell/program_state.h"

#include "editing/editing_state.h"
#include "modules/calendar/calendar_keys.h"
#include "modules/journal/journal_loop.h"
#include "modules/phonebook/phone_book_state.h"
#include "modules/planner/day_plan_search.h"
#include "modules/reminders/reminder_loop.h"
#include "modules/todo/todo_loop.h"
#include "platform/console.h"
#include "platform/graphics.h"
#include "platform/host.h"
#include "platform/input.h"
#include "shell/help.h"
#include "shell/settings.h"
#include "shell/shell_state.h"
#include "store/record_file.h"
#include "ui/input_event.h"

namespace shell {

void ResetProgramState() {
  platform::TakeExitHook();
  platform::ResetInput();
  platform::ConsoleReset();
  platform::ResetGraphics();
  ui::ResetInputState();
  editing::ResetEditingState();
  store::ResetStoreState();
  // Also forgets the last settings warning, so a problem that was already warned about is warned
  // about again after the reset.
  ResetSettings();
  HelpText.fill(0);
  iconsOff = false;
  livePattern = 0;
  // StartUp fills this again from the planner's selected date key.
  todayKey.clear();
  planner::ResetPlannerState();
  calendar::ResetCalendarState();
  journal::ResetJournalState();
  reminders::ResetReminderState();
  todo::ResetTodoState();
  phonebook::ResetPhoneBookState();
}

}  // namespace shell
