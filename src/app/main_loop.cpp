/*
 * Runs the main screen's command loop: each pass waits for one input and checks it against every
 * command in turn, by key letter, by function key or by a click in a button's area. A matching
 * command runs its module, and the screen is redrawn afterwards. All checks read one shared input
 * record, and the exit check comes last in the pass.
 */
#include "app/main_loop.h"

#include "app/backup.h"
#include "app/main_screen.h"
#include "modules/calculator/calculator.h"
#include "modules/calendar/calendar.h"
#include "modules/journal/journal.h"
#include "modules/notes/notes.h"
#include "modules/phonebook/phonebook.h"
#include "modules/planner/planner.h"
#include "modules/reminders/reminders.h"
#include "modules/todo/todo.h"
#include "platform/runtime/host.h"
#include "shell/clock_display.h"
#include "shell/help.h"
#include "shell/settings.h"
#include "shell/shell_state.h"
#include "store/record_file.h"
#include "ui/hit_test.h"
#include "ui/input_event.h"

namespace app {

namespace {
using ui::ClickedIn;
using ui::kEscape;
using ui::Key;
using ui::kOpenHigh;
using ui::kOpenLow;
// Function-key codes as they arrive in event.extCode.
enum ExtendedKey : uint8_t { kF1 = 59, kF2 = 60, kF5 = 63, kF6 = 64, kF9 = 67, kF10 = 68 };

// A reference, so clearing keyChar or buttons here changes what every later check sees.
ui::InputRecord& event = ui::InputEvent;

bool Extended(uint8_t code) { return event.extCode == code; }

void Beep3() {
  for (int i = 0; i < 3; ++i) ui::Beep();
}

// The day plan records are counted before FindTodayPlan looks, and both planner fields are zeroed
// so an earlier result cannot carry over. Without a plan for today nothing opens and nothing is
// redrawn.
void OpenDailyPlanner() {
  store::DayPlanFile.OpenFile("HDAILY.DAT");
  store::DayPlanFile.CountRecords();
  store::DayPlanFile.CloseFile();
  planner::dayPlanFound = 0;
  planner::dayPlanIndex = 0;
  planner::FindTodayPlan();
  if (planner::dayPlanFound == 1) {
    planner::DailyPlanner();
    DrawMainScreen();
  }
}

// The clock stays until the next input, and that input's key is cleared so an ESC that closes the
// clock does not also end the main loop.
void ShowTime() {
  shell::ShowClock();
  platform::Delay(300);
  ui::WaitForInput();
  event.keyChar = 0;
  DrawMainScreen();
}

// The new pattern is written to the settings file at once; the callers keep livePattern within 0
// to 16.
void StepPattern(int step) {
  shell::livePattern = static_cast<uint8_t>(shell::livePattern + step);
  shell::ConfigSettings.backgroundPattern = shell::livePattern;
  shell::WriteSettings();
  DrawMainScreen();
}

// keyChar is cleared before and after the one input, so neither the key that opened the menu nor
// the one chosen in it reaches the exit check.
void MoreMenu() {
  event.keyChar = 0;
  DrawMoreMenu();
  platform::Delay(100);
  ui::WaitForInput();
  if (Extended(kF2) || ClickedIn(80, 15, 149, kOpenHigh)) ShowTime();
  if (Key('b') || ClickedIn(3, 15, 73, kOpenHigh)) {
    Backup();
    DrawMainScreen();
  }
  if (Key('u') || ClickedIn(156, 15, 240, kOpenHigh)) Utilities();
  event.keyChar = 0;
  DrawMenuBar();
}

bool ExitWanted() { return event.keyChar == kEscape || ClickedIn(590, kOpenLow, 650, 15); }
}  // namespace

void MainLoop() {
  do {
    ui::WaitForInput();
    if (Key('d') || ClickedIn(450, kOpenLow, 498, 38)) OpenDailyPlanner();
    if (Key('p') || ClickedIn(202, kOpenLow, 248, 38)) {
      event.keyChar = 0;
      phonebook::PhoneBookLoop();
      DrawMainScreen();
    }
    if (Key('c') || ClickedIn(125, kOpenLow, 196, 38)) {
      if (store::CurrentPage.title.Equals(planner::SelectedDateKey)) Beep3();
      calendar::CalendarLoop();
      DrawMainScreen();
    }
    if (Key('n') || ClickedIn(80, kOpenLow, 119, 38)) {
      notes::NoteScreen();
      DrawMainScreen();
    }
    if (Key('j') || ClickedIn(380, kOpenLow, 443, 38)) {
      journal::JournalLoop("HJOURNAL.DAT");
      DrawMainScreen();
    }
    if (Key('i') || ClickedIn(3, 13, 73, 38)) {
      journal::JournalLoop("HINFO.DAT");
      DrawMainScreen();
    }
    if (Key('t') || ClickedIn(255, kOpenLow, 295, 38)) {
      todo::TodoLoop();
      DrawMainScreen();
    }
    if (Key('r') || ClickedIn(302, kOpenLow, 374, 38)) {
      reminders::ReminderLoop();
      DrawMainScreen();
    }
    // Both key and buttons are cleared so the input that closed help is not taken as a command or
    // as exit.
    if (Key('h') || ClickedIn(1, kOpenLow, 60, 13)) {
      shell::ShowHelp(1);
      ui::WaitForInput();
      event.keyChar = 0;
      event.buttons = 0;
      DrawMainScreen();
    }
    if (Extended(kF5) && shell::livePattern < 16) StepPattern(+1);
    if (Extended(kF6) && shell::livePattern > 0) StepPattern(-1);
    if (Extended(kF1) || ClickedIn(508, kOpenLow, 568, 38)) {
      calculator::Calculator();
      DrawMainScreen();
    }
    if (Extended(kF2)) ShowTime();
    if (Extended(kF10)) {
      iconsOff = true;
      DrawMainScreen();
    }
    if (Extended(kF9)) {
      iconsOff = false;
      DrawMainScreen();
    }
    if (Key('m') || ClickedIn(578, 15, 634, kOpenHigh)) MoreMenu();
  } while (!ExitWanted());
}

}  // namespace app
