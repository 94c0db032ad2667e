/*
 * Runs the print pop-up and builds printed cards. PrintMenu draws the menu and then feeds each
 * input to RunRows. RunRows tracks the bar in entry (1 exit, 2 current card, 3 list) and returns
 * false to leave, after which the phone book is redrawn. Printing the current card checks the
 * printer first and leaves the menu when it is not ready. A job it fails to take stops the program
 * through the store's error path. PrintList reads each record on its own open and close, and joins
 * the CardPrintout of every card it could read into one job.
 */
#include "modules/phonebook/print_menu.h"

#include <cstdint>

#include "editing/selection_bar.h"
#include "modules/phonebook/card_screen.h"
#include "modules/phonebook/phone_book_screen.h"
#include "modules/phonebook/phone_book_state.h"
#include "platform/devices/printer.h"
#include "platform/display/graphics.h"
#include "platform/display/keymap.h"
#include "platform/files/files.h"
#include "shell/settings.h"
#include "store/io_error.h"
#include "store/record_file.h"
#include "ui/input_event.h"
#include "ui/primitives.h"

namespace phonebook {

namespace {
using platform::OutTextXY;
using ui::FillPanel;
using ui::kEnter;
using ui::kEscape;
using ui::kSolidFill;

// Numbered from 1 in the order DrawMenu lists them.
constexpr int kExitEntry = 1;
constexpr int kCurrentCardEntry = 2;
constexpr int kListEntry = 3;

ui::InputRecord& event = ui::InputEvent;

bool Extended(uint8_t code) { return event.keyChar == 0 && event.extCode == code; }

void DrawMenu() {
  const uint8_t menuColor = shell::ConfigSettings.menuBarColor;
  FillPanel(295, 40, 530, 115, 0, 0, kSolidFill);
  FillPanel(290, 34, 520, 110, 0, menuColor, kSolidFill);
  platform::SetColor(0);
  platform::Rectangle(291, 35, 519, 109);
  editing::PlaceSelectionBar(300, 37, 210, 4, menuColor, 14, 0);
  OutTextXY(304, 42, " EXIT MENU");
  OutTextXY(304, 56, " PRINT CURRENT RECORD");
  OutTextXY(304, 70, " PRINT LIST");
}

// Every card of the file as one job, free cards too. Whatever the printer does with it, the list
// goes on: nothing is written but the printout.
void PrintList() {
  std::string printout;
  // A record that fails to read is left out and the loop goes on to the next.
  for (int32_t n = 0; n < store::cardCount; ++n) {
    store::PhoneFile.OpenFile(kPhoneFileName);
    store::PhoneFile.ReadRecord(n);
    const bool read = store::TakeIoError() == 0;
    ClosePhoneFile();
    if (read) printout += CardPrintout(store::CurrentCard);
  }
  platform::PrintJob(printout);
}

// The menu's table on one key; false when the menu is to be left.
bool RunRows(int& entry) {
  // Up at the exit entry or Down at the list entry is ignored and the menu stays open.
  const bool up = Extended(platform::kScanUp);
  const bool down = Extended(platform::kScanDown);
  if ((up && entry == kExitEntry) || (down && entry == kListEntry)) return true;
  if (down) {
    editing::SelectionBarDown();
    ++entry;
  } else if (up) {
    editing::SelectionBarUp();
    --entry;
  }
  // Tested after any bar move; an arrow has keyChar 0, so one event cannot both move the bar and
  // select.
  const bool enter = event.keyChar == kEnter;
  if (enter && entry == kExitEntry) return false;
  if (enter && entry == kCurrentCardEntry) {
    CheckPrinter();
    // CheckPrinter has already shown the error box and waited for an input.
    if (printerStatus != platform::kPrinterReady) return false;
    PrintCard();
  }
  if (enter && entry == kListEntry) {
    CheckPrinter();
    PrintList();
    // The card screen is redrawn after the list is printed, and the menu loop goes on.
    ShowCard(false);
  }
  // Only ESC, 'p' or 'P' leave; any other input keeps the menu open.
  return !(event.keyChar == kEscape || event.keyChar == 'p' || event.keyChar == 'P');
}
}  // namespace

std::string CardPrintout(const store::PhoneCard& card) {
  std::string printout;
  auto line = [&printout](const std::string& text) { printout += text + "\r\n"; };
  // A line of 71 dashes separates one card from the next in the list job.
  line(std::string(71, '-'));
  line(card.cardLine1.Text());
  line(card.cardLine2.Text());
  line(card.cardLine3.Text());
  line(card.cardLine4.Text() + " " + card.cardLine5.Text() + " " + card.cardLine6.Text());
  line(card.cardLine7.Text());
  line(card.cardLine8.Text());
  line(card.cardLine9.Text());
  return printout;
}

void CheckPrinter() {
  // Kept in printerStatus so RunRows can decide whether to print.
  printerStatus = platform::PrinterStatus();
  if (printerStatus == platform::kPrinterReady) return;
  FillPanel(132, 117, 588, 171, 0, 4, kSolidFill);
  FillPanel(135, 120, 585, 168, 0, 1, kSolidFill);
  platform::SetColor(15);
  OutTextXY(225, 144, " PRINTER ERROR - CHECK PRINTER. ");
  ui::WaitForInput();
}

void PrintCard() {
  // A true result from PrintJob means the job was taken.
  if (platform::PrintJob(CardPrintout(store::CurrentCard))) return;
  // Stored as a disk write error so StopOnIoError treats it like a failed record write.
  store::StoreIoError(platform::kDiskWriteError);
  store::StopOnIoError();
}

void PrintMenu() {
  DrawMenu();
  // Starts on the exit entry, where DrawMenu places the bar.
  int entry = kExitEntry;
  do {
    ui::WaitForInput();
  } while (RunRows(entry));
  DrawPhoneBookScreen();
  ShowCard(false);
  event.keyChar = 0;
  event.buttons = 0;
}

}  // namespace phonebook
