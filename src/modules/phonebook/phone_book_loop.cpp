#include <cstdint>

#include "editing/selection_bar.h"
#include "modules/calculator/calculator.h"
#include "modules/calendar/calendar.h"
#include "modules/journal/journal.h"
#include "modules/phonebook/card_commands.h"
#include "modules/phonebook/card_entry.h"
#include "modules/phonebook/card_screen.h"
#include "modules/phonebook/dial_card.h"
#include "modules/phonebook/phone_book_screen.h"
#include "modules/phonebook/phone_book_state.h"
#include "modules/phonebook/phone_list.h"
#include "modules/phonebook/phonebook.h"
#include "modules/phonebook/print_menu.h"
#include "modules/planner/planner.h"
#include "modules/reminders/reminders.h"
#include "modules/todo/todo.h"
#include "platform/display/keymap.h"
#include "shell/clock_display.h"
#include "shell/help.h"
#include "shell/settings.h"
#include "ui/hit_test.h"
#include "ui/input_event.h"

namespace phonebook {

namespace {
using ui::Buttons;
using ui::ClickedIn;
using ui::kEnter;
using ui::kEscape;
using ui::Key;
using ui::kOpenLow;
// Scan codes, only looked at when keyChar is 0.
constexpr uint8_t kScanF2 = 60;
constexpr uint8_t kScanF3 = 61;
constexpr int kHelpPage = 4;
constexpr int kLastCardLine = 9;

ui::InputRecord& event = ui::InputEvent;

// What the loop does once a row has acted.
enum class After { kGoOn, kWaitAgain, kLeave };

// A keyChar of 0 marks an extended key whose scan code is in extCode.
bool Extended(uint8_t code) { return event.keyChar == 0 && event.extCode == code; }

void NextCard() {
  if (cardIndex < LastCardIndex()) ++cardIndex;
  ShowCard(false);
}

void PreviousCard() {
  if (cardIndex > 0) --cardIndex;
  ShowCard(false);
}

// Enter on the row that holds the phone number: row 2 for kind 2 and row 4 for kind 1. Other kinds
// never dial.
bool DialWanted() {
  if (event.keyChar != kEnter) return false;
  const uint8_t kind = shell::ConfigSettings.phoneBookKind;
  return (selectedRow == 2 && kind == 2) || (selectedRow == 4 && kind == 1);
}

// The Enter is cleared before dialing and the dismissing input after it; the redraw then paints
// over the dialing box.
void Dial() {
  event.keyChar = 0;
  event.buttons = 0;
  DialCard();
  event.keyChar = 0;
  event.buttons = 0;
  RedrawPhoneBook();
}

void Help() {
  shell::ShowHelp(kHelpPage);
  ui::WaitForInput();
  event.keyChar = 0;
  event.buttons = 0;
  RedrawPhoneBook();
}

// Only keyChar is cleared here, unlike Help, so a mouse button state carries on to later rows.
void Clock() {
  shell::ShowClock();
  ui::WaitForInput();
  event.keyChar = 0;
  RedrawPhoneBook();
}

// The rows of the phone book's command table, in order, on one event.
After RunRows() {
  // Each arrow has two click boxes, one in each top or bottom corner of the card, matching the
  // triangles DrawCardForm draws.
  if (Extended(platform::kScanPgDn) || ClickedIn(570, 54, 602, 74, Buttons::kAny)) NextCard();
  if (ClickedIn(43, 54, 63, 74, Buttons::kAny)) NextCard();
  if (Extended(platform::kScanPgUp) || ClickedIn(570, 278, 602, 298, Buttons::kAny)) PreviousCard();
  if (ClickedIn(43, 278, 63, 298, Buttons::kAny)) PreviousCard();
  if (DialWanted()) Dial();
  if (Key('l') || ClickedIn(220, kOpenLow, 270, 35)) PhoneList();
  if (Key('a') || ClickedIn(80, kOpenLow, 120, 35)) AddCard();
  if (Key('u') || ClickedIn(140, kOpenLow, 200, 35)) UpdateCard();
  if (Key('c') || ClickedIn(520, kOpenLow, 536, 35)) {
    calendar::CalendarLoop();
    RedrawPhoneBook();
  }
  // Delete and Move end the pass without the counter being redrawn by the loop.
  if (Key('d') || ClickedIn(360, 13, 420, 35)) {
    DeleteCard();
    return After::kWaitAgain;
  }
  if (Key('m') || ClickedIn(440, 13, 490, 35)) {
    MoveCard();
    return After::kWaitAgain;
  }
  if (Extended(platform::kScanHome)) {
    cardIndex = 0;
    ShowCard(false);
  }
  if (Extended(platform::kScanEnd)) {
    cardIndex = LastCardIndex();
    ShowCard(false);
  }
  if (Extended(platform::kScanDown) && selectedRow < kLastCardLine) {
    editing::SelectionBarDown();
    ++selectedRow;
    return After::kWaitAgain;
  }
  if (Extended(platform::kScanUp) && selectedRow > 1) {
    editing::SelectionBarUp();
    --selectedRow;
    return After::kWaitAgain;
  }
  if (Key('p') || ClickedIn(290, 13, 340, 35)) {
    // Cleared so the click on Print does not carry into the menu.
    event.buttons = 0;
    PrintMenu();
  }
  if (Key('h') || ClickedIn(10, 13, 50, 35)) Help();
  if (Key('j') || ClickedIn(546, kOpenLow, 562, 35)) {
    journal::JournalLoop("HJOURNAL.DAT");
    RedrawPhoneBook();
  }
  if (Key('i') || ClickedIn(600, kOpenLow, 626, 35)) {
    journal::JournalLoop("HINFO.DAT");
    RedrawPhoneBook();
  }
  if (Key('t') || ClickedIn(572, kOpenLow, 588, 35)) {
    todo::TodoLoop();
    RedrawPhoneBook();
  }
  if (Key('r') || ClickedIn(494, kOpenLow, 510, 35)) {
    reminders::ReminderLoop();
    RedrawPhoneBook();
  }
  if (Extended(kScanF3)) {
    planner::DailyPlanner();
    RedrawPhoneBook();
  }
  if (Extended(platform::kScanF1)) {
    calculator::Calculator();
    RedrawPhoneBook();
  }
  if (Extended(kScanF2)) Clock();
  // The click box covers the "ESC" text at the left of the title bar.
  if (event.keyChar == kEscape || ClickedIn(0, kOpenLow, 50, 13)) return After::kLeave;
  return After::kGoOn;
}
}  // namespace

void PhoneBookLoop() {
  selectedRow = 1;
  cardIndex = 0;
  DrawPhoneBookScreen();
  ShowCardCounter();
  ShowCard(false);
  After after = After::kGoOn;
  do {
    // The counter is redrawn only after a pass that ended with kGoOn.
    if (after == After::kGoOn) ShowCardCounter();
    ui::WaitForInput();
    after = RunRows();
  } while (after != After::kLeave);
  // Cleared so the ESC or click that ended the loop is not seen by the caller.
  event.keyChar = 0;
  event.buttons = 0;
}

}  // namespace phonebook
