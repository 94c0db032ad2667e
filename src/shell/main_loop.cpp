/*
 * Runs the main screen: each pass waits for one input event, tests it against every menu key,
 * function key and menu-bar click in turn, runs whatever matches, and redraws the main screen. All
 * tests read the shared ui::InputEvent, so handlers clear keyChar or buttons when an event should
 * not trigger later tests in the same pass or end the loop. The loop ends on Escape or on a click
 * in the top-right corner.
 */
#include "shell/main_loop.h"

#include "modules/calculator/calculator.h"
#include "modules/calendar/calendar_loop.h"
#include "modules/journal/journal_loop.h"
#include "modules/notes/note_screen.h"
#include "modules/phonebook/phone_book_loop.h"
#include "modules/planner/daily_planner.h"
#include "modules/planner/day_plan_search.h"
#include "modules/reminders/reminder_loop.h"
#include "modules/todo/todo_loop.h"
#include "platform/host.h"
#include "shell/backup.h"
#include "shell/clock_display.h"
#include "shell/help.h"
#include "shell/main_screen.h"
#include "shell/settings.h"
#include "shell/shell_state.h"
#include "store/record_file.h"
#include "ui/input_event.h"

namespace shell {

namespace {
using ui::kEscape;
using ui::Key;
enum ExtendedKey : uint8_t { kF1 = 59, kF2 = 60, kF5 = 63, kF6 = 64, kF9 = 67, kF10 = 68 };

ui::InputRecord& event = ui::InputEvent;

bool Extended(uint8_t code) { return event.extCode == code; }

// A left click strictly inside the bounds; the menu bar's buttons have no lower bound on y.
bool Click(int left, int right, int bottom, int top = -1) {
  // Every bound is strict. Because top defaults to -1, a click at y 0 still counts.
  return event.buttons == 1 && event.mouseX > left && event.mouseX < right &&
         event.mouseY < bottom && event.mouseY > top;
}
// A bottom of 1 << 16 leaves the click without a lower limit on y.
bool ClickBelow(int left, int right, int top) { return Click(left, right, 1 << 16, top); }

void Beep3() {
  for (int i = 0; i < 3; ++i) ui::Beep();
}

void OpenDailyPlanner() {
  // The day-plan file is opened only to count its records, before the search for today's plan.
  store::DayPlanFile.OpenFile("HDAILY.DAT");
  store::DayPlanFile.CountRecords();
  store::DayPlanFile.CloseFile();
  planner::dayPlanFound = 0;
  planner::dayPlanIndex = 0;
  planner::FindTodayPlan();
  // The planner opens only when FindTodayPlan found today's plan; otherwise the screen is not
  // redrawn.
  if (planner::dayPlanFound == 1) {
    planner::DailyPlanner();
    DrawMainScreen();
  }
}

void ShowTime() {
  ShowClock();
  platform::Delay(300);
  ui::WaitForInput();
  // Clears the key that closed the clock, so an Escape does not also end the main loop.
  event.keyChar = 0;
  DrawMainScreen();
}

void StepPattern(int step) {
  // Callers keep livePattern between 0 and 16, so the byte does not wrap.
  livePattern = static_cast<uint8_t>(livePattern + step);
  ConfigSettings.backgroundPattern = livePattern;
  WriteSettings();
  DrawMainScreen();
}

void MoreMenu() {
  // Clears the 'm' that opened the menu before waiting for the choice.
  event.keyChar = 0;
  DrawMoreMenu();
  platform::Delay(100);
  ui::WaitForInput();
  if (Extended(kF2) || ClickBelow(80, 149, 15)) ShowTime();
  if (Key('b') || ClickBelow(3, 73, 15)) {
    Backup();
    DrawMainScreen();
  }
  if (Key('u') || ClickBelow(156, 240, 15)) Utilities();
  // Clears the choice, so Escape in this menu does not end the main loop.
  event.keyChar = 0;
  DrawMenuBar();
}

bool ExitWanted() {
  return event.keyChar == kEscape ||
         (event.buttons == 1 && event.mouseX > 590 && event.mouseX < 650 && event.mouseY < 15);
}
}  // namespace

void MainLoop() {
  do {
    ui::WaitForInput();
    if (Key('d') || Click(450, 498, 38)) OpenDailyPlanner();
    if (Key('p') || Click(202, 248, 38)) {
      event.keyChar = 0;
      phonebook::PhoneBookLoop();
      DrawMainScreen();
    }
    if (Key('c') || Click(125, 196, 38)) {
      // Beeps three times when the current page's title equals the selected date key, then opens
      // the calendar anyway.
      if (store::CurrentPage.title.Equals(planner::SelectedDateKey)) Beep3();
      calendar::CalendarLoop();
      DrawMainScreen();
    }
    if (Key('n') || Click(80, 119, 38)) {
      notes::NoteScreen();
      DrawMainScreen();
    }
    if (Key('j') || Click(380, 443, 38)) {
      journal::JournalLoop("HJOURNAL.DAT");
      DrawMainScreen();
    }
    // The infobase button is bounded below at y 13, because the help button occupies the bar above
    // it.
    if (Key('i') || Click(3, 73, 38, 13)) {
      journal::JournalLoop("HINFO.DAT");
      DrawMainScreen();
    }
    if (Key('t') || Click(255, 295, 38)) {
      todo::TodoLoop();
      DrawMainScreen();
    }
    if (Key('r') || Click(302, 374, 38)) {
      reminders::ReminderLoop();
      DrawMainScreen();
    }
    if (Key('h') || Click(1, 60, 13)) {
      ShowHelp(1);
      ui::WaitForInput();
      event.keyChar = 0;
      event.buttons = 0;
      DrawMainScreen();
    }
    // Each step is taken only inside 0 to 16, so the pattern stays in that range.
    if (Extended(kF5) && livePattern < 16) StepPattern(+1);
    if (Extended(kF6) && livePattern > 0) StepPattern(-1);
    if (Extended(kF1) || Click(508, 568, 38)) {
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
    // Unlike the exit corner, which needs y below 15, this button takes clicks below y 15 between
    // x 578 and 634.
    if (Key('m') || ClickBelow(578, 634, 15)) MoreMenu();
  } while (!ExitWanted());
}

}  // namespace shell
