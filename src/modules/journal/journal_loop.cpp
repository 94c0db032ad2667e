/*
 * Runs the page book named by the caller, either the journal or the infobase. The screen shows one
 * page of a record file at a time. JournalLoop selects the book, counts its pages and draws the
 * screen. It then waits for input on each pass and checks the keys and click boxes in a fixed
 * order: page turns, find, add, delete, move, update, help and leave. Every command reads or
 * writes the page buffer store::CurrentPage through the shared pageIndex. Each command opens and
 * closes the page file itself.
 */
#include <algorithm>
#include <iterator>

#include "components/move_entry_dialog.h"
#include "editing/page_editor.h"
#include "modules/journal/journal.h"
#include "modules/journal/journal_find.h"
#include "modules/journal/journal_screen.h"
#include "modules/journal/journal_state.h"
#include "platform/display/graphics.h"
#include "platform/display/keymap.h"
#include "platform/runtime/host.h"
#include "shell/help.h"
#include "store/io_error.h"
#include "store/record_file.h"
#include "ui/hit_test.h"
#include "ui/input_event.h"

namespace journal {

namespace {
using ui::Buttons;
using ui::ClickedIn;
using ui::Key;

ui::InputRecord& event = ui::InputEvent;

bool Extended(uint8_t code) { return event.extCode == code; }

void EditShownPage() { editing::EditPage(8, 6, 55, 17, 0); }

void ClearBody() {
  std::fill(std::begin(store::CurrentPage.body), std::end(store::CurrentPage.body), 0);
}

void CountBook() {
  store::PageFile.OpenFile(bookFileName);
  store::PageFile.CountRecords();
  store::PageFile.CloseFile();
  store::TakeIoError();
}

// Strict: a page that cannot be written stops the program.
void WriteShownPage() {
  store::PageFile.OpenFile(bookFileName);
  store::PageFile.WriteRecord(pageIndex);
  store::PageFile.CloseFile();
  store::TakeIoError();
}

void TurnTo(int32_t page) {
  pageIndex = page;
  DrawPageFrame();
  ShowPage();
}

void AddPage() {
  ClearBody();
  DrawPageFrame();
  EditShownPage();
  // This clears the key that ended the editor, so the later checks of this pass do not take it as
  // a command or as leave.
  event.keyChar = 0;
  store::PageFile.OpenFile(bookFileName);
  store::PageFile.AppendRecord();
  // The page just typed would be lost without a word otherwise.
  store::StopOnIoError();
  store::PageFile.CloseFile();
  store::TakeIoError();
  ShowPageCounter();
  // ShowPageCounter has just recounted the book, so the last page index already includes the
  // appended page.
  pageIndex = LastPageIndex();
  ShowPage();
}

void DeletePage() {
  platform::Delay(100);
  components::PromptBox();
  platform::OutTextXY(96, 120, "  DO YOU REALLY WANT TO DELETE THIS RECORD. [Y/N] ? ");
  ui::WaitForInput();
  if (Key('y')) {
    ClearBody();
    DrawPageFrame();
    // The emptied page is written in its place, so the page count stays the same.
    WriteShownPage();
  }
  TurnTo(pageIndex);
}

void MovePage() {
  components::MoveEntryDialog(bookFileName, pageIndex);
  event.keyChar = 0;
  TurnTo(0);
}

void UpdatePage() {
  store::PageFile.OpenFile(bookFileName);
  // The editor starts from the page as stored, not from whatever the buffer holds after a search.
  store::PageFile.ReadRecord(pageIndex);
  store::PageFile.CloseFile();
  store::TakeIoError();
  EditShownPage();
  event.keyChar = 0;
  WriteShownPage();
  ShowPage();
  event.keyChar = 0;
  event.extCode = 0;
}

void ShowBookHelp() {
  shell::ShowHelp(CurrentBook.helpPage);
  ui::WaitForInput();
  event.keyChar = 0;
  event.buttons = 0;
  // The help covers the desktop, so the desktop is repainted before the page.
  FillDesktop();
  DrawPageFrame();
  ShowPage();
}
}  // namespace

void JournalLoop(std::string_view fileName) {
  // The book is selected first because CountBook opens bookFileName.
  SelectBook(fileName);
  CountBook();
  DrawJournalScreen();
  pageIndex = 0;
  ShowPage();
  for (;;) {
    ui::WaitForInput();
    if (Extended(platform::kScanPgDn) || ClickedIn(435, 15, 455, 35, Buttons::kAny)) {
      // The index is clamped, so paging down on the last page, or in an empty book, stays put.
      TurnTo(std::min(pageIndex + 1, LastPageIndex()));
    }
    if (Key('f') || ClickedIn(375, 15, 420, 35)) Find();
    if (Extended(platform::kScanPgUp) || ClickedIn(465, 15, 485, 35, Buttons::kAny)) {
      TurnTo(pageIndex == 0 ? 0 : pageIndex - 1);
    }
    if (Extended(platform::kScanHome)) TurnTo(0);
    if (Extended(platform::kScanEnd)) TurnTo(LastPageIndex());
    if (Key('a') || ClickedIn(80, 15, 130, 35)) AddPage();
    if (Key('d') || ClickedIn(230, 15, 290, 35)) {
      DeletePage();
      // This skips the remaining checks, so the key that answered the prompt (such as ESC) is not
      // taken as a command.
      continue;
    }
    if (Key('m') || ClickedIn(305, 15, 360, 35)) MovePage();
    if (Key('u') || ClickedIn(150, 15, 210, 35)) UpdatePage();
    if (Key('h') || ClickedIn(11, 15, 50, 35)) ShowBookHelp();
    if (ui::LeaveWanted()) {
      event.keyChar = 0;
      event.buttons = 0;
      return;
    }
  }
}

}  // namespace journal
