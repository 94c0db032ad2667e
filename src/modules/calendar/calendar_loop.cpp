/*
 * Runs the calendar's month view. CalendarLoop draws the screen, then waits for an event and
 * passes it to Dispatch until ui::LeaveWanted is true. Dispatch tests the event against every
 * command in turn, covering keys and mouse regions, so one event can trigger several rules. The
 * selected day is the program's own date: each move sets it with platform::SetDate, and
 * EntryDateKeeper restores the entry date when CalendarLoop returns.
 */
#include <optional>

#include "components/delete_prompt.h"
#include "modules/calendar/appointment_page.h"
#include "modules/calendar/calendar.h"
#include "modules/calendar/calendar_date.h"
#include "modules/calendar/calendar_keys.h"
#include "modules/calendar/calendar_screen.h"
#include "modules/calendar/month_grid.h"
#include "modules/calendar/planner_day.h"
#include "modules/planner/planner.h"
#include "shell/help.h"
#include "store/io_error.h"
#include "store/record_file.h"
#include "ui/hit_test.h"
#include "ui/input_event.h"

namespace calendar {

namespace {
using ui::Buttons;
using ui::ClickedIn;
using ui::kEnter;
using ui::Key;
ui::InputRecord& event = ui::InputEvent;

constexpr uint8_t kSpace = 32;
// Scan codes, compared with extCode only when keyChar is zero.
enum ExtendedKey : uint8_t {
  kAltA = 30,
  kAltD = 32,
  kHome = 71,
  kUp = 72,
  kPgUp = 73,
  kLeft = 75,
  kRight = 77,
  kEnd = 79,
  kDown = 80,
  kPgDn = 81,
};

bool Extended(uint8_t code) { return event.keyChar == 0 && event.extCode == code; }

// extCode is left as it is.
void ClearEvent() {
  event.keyChar = 0;
  event.buttons = 0;
}

// A refused date leaves the old one; the redraw reads back whichever is in force.
void MoveYears(int years) {
  const platform::Date date = SelectedDate();
  platform::SetDate({date.year + years, date.month, date.day});
  GridRedraw();
}

// January back goes to December of the year before, December on to January of the next.
void MoveMonths(int months) {
  const platform::Date date = SelectedDate();
  // The month becomes a single count, so year carries work. For example, March 2024 minus 3 gives
  // 24287, which is year 2023 and month 12, that is December 2023.
  const int monthIndex = date.year * 12 + date.month - 1 + months;
  platform::SetDate({monthIndex / 12, monthIndex % 12 + 1, date.day});
  GridRedraw();
}

// A day of 0, or one past the month's end, goes to SetDate as is; only the day marks are redrawn.
void MoveToDay(int day) {
  const platform::Date date = SelectedDate();
  platform::SetDate({date.year, date.month, day});
  DrawMonthDays(1);
}

// Refreshes store::pageCount for later adds and scans.
void CountAppointments() {
  store::PageFile.OpenFile("HAPPOINT.dat");
  store::PageFile.CountRecords();
  store::PageFile.CloseFile();
  store::TakeIoError();
}

// Waits for a key even when the day has no page; only 'u' goes on to edit.
void ViewSelectedDay() {
  planner::BuildDateKey();
  if (const std::optional<int32_t> page = AppointmentKeys.Find(planner::SelectedDateKey)) {
    ShowAppointmentPage(*page);
  }
  ui::WaitForInput();
  if (Key('u')) UpdateAppointment();
  FullCalendarRedraw();
  ClearEvent();
}

// Runs whatever the answer was: the whole screen is redrawn and both key lists are reloaded.
void AfterDeletePrompt() {
  CalendarScreen();
  DrawMonthFrame();
  ReloadCalendarKeys();
  ClearEvent();
}

void OpenExistingPlannerDay() {
  planner::CountDayPlans();
  // The found flag and index are reset before searching, so a result from an earlier search cannot
  // open the planner.
  planner::dayPlanFound = 0;
  planner::dayPlanIndex = 0;
  planner::FindDayPlan();
  if (planner::dayPlanFound == 1) planner::DailyPlanner();
  FullCalendarRedraw();
}

// Sets the date of entry back however the calendar is left.
class EntryDateKeeper {
 public:
  EntryDateKeeper() : entryDate_(SelectedDate()) {}
  ~EntryDateKeeper() { platform::SetDate(entryDate_); }
  EntryDateKeeper(const EntryDateKeeper&) = delete;
  EntryDateKeeper& operator=(const EntryDateKeeper&) = delete;

 private:
  platform::Date entryDate_;
};

// Each rule sees what the rules before it left in the event.
void Dispatch() {
  if (event.keyChar == kEnter) ViewSelectedDay();
  if (Key('d') || ClickedIn(230, 15, 290, 35)) {
    if (components::AskToDelete(180, "DO YOU WANT TO DELETE THIS NOTE [Y/N] ?"))
      DeleteAppointment();
    AfterDeletePrompt();
  }
  if (Key('u') || ClickedIn(140, 15, 210, 35)) UpdateAppointment();
  if (Key('a') || ClickedIn(80, 15, 120, 35)) {
    AddAppointment();
    // Recounting makes pageCount include a record that AddAppointment appended.
    CountAppointments();
  }
  if (Extended(kEnd)) MoveYears(+1);
  if (Extended(kHome)) MoveYears(-1);
  if (Extended(kPgUp) || ClickedIn(140, 70, 160, 90, Buttons::kAny)) MoveMonths(-1);
  if (Extended(kPgDn) || ClickedIn(460, 70, 480, 90, Buttons::kAny)) MoveMonths(+1);
  if (Extended(kRight) || ClickedIn(360, 15, 380, 35, Buttons::kAny))
    MoveToDay(SelectedDate().day + 1);
  if (Extended(kLeft) || ClickedIn(450, 15, 470, 35, Buttons::kAny))
    MoveToDay(SelectedDate().day - 1);
  if (Extended(kDown) || ClickedIn(390, 15, 410, 35, Buttons::kAny)) {
    const platform::Date now = SelectedDate();
    const int week = now.day + 7;
    // A week on that would leave the month keeps the day; for example, 27 April gives 34, which is
    // more than 30, so the day stays 27.
    MoveToDay(week > MonthLength(now.month, now.year) ? now.day : week);
  }
  // From day 5, 5 - 7 is below 1, so there is no move.
  if ((Extended(kUp) || ClickedIn(420, 15, 440, 35, Buttons::kAny)) &&
      SelectedDate().day - 7 >= 1) {
    MoveToDay(SelectedDate().day - 7);
  }
  if (Key('h') || ClickedIn(10, 15, 50, 35)) {
    shell::ShowHelp(3);
    ui::WaitForInput();
    ClearEvent();
    FullCalendarRedraw();
  }
  if (Extended(kAltA)) OpenPlannerDay();
  if (Extended(kAltD)) {
    if (components::AskToDelete(180, "DO YOU WANT TO DELETE THIS PLANNER [Y/N] ?"))
      DeletePlannerDay();
    AfterDeletePrompt();
  }
  // The planner opens only for a day that already has a plan.
  if (event.keyChar == kSpace) OpenExistingPlannerDay();
}
}  // namespace

void CalendarLoop() {
  CalendarScreen();
  // The date is taken here and restored when CalendarLoop returns, whichever way it returns.
  EntryDateKeeper entryDate;
  DrawMonthFrame();
  CountAppointments();
  DrawMonthDays(0);
  DrawMonthDays(1);
  do {
    ui::WaitForInput();
    Dispatch();
  } while (!ui::LeaveWanted());
  ClearEvent();
}

}  // namespace calendar
