#include "modules/journal/journal_loop.h"

#include <algorithm>
#include <iterator>

#include "editing/page_editor.h"
#include "modules/journal/journal_find.h"
#include "modules/journal/journal_screen.h"
#include "modules/journal/journal_state.h"
#include "modules/reminders/move_entry_dialog.h"
#include "platform/graphics.h"
#include "platform/host.h"
#include "platform/keymap.h"
#include "shell/help.h"
#include "store/io_error.h"
#include "store/record_file.h"
#include "ui/input_event.h"

namespace journal {

namespace {
using ui::kEscape;
using ui::Key;

ui::InputRecord& event = ui::InputEvent;

bool Extended(uint8_t code) { return event.extCode == code; }
// Strictly inside the bounds; the left button alone, or any button where anyButton.
bool Click(int left, int right, int top, int bottom, bool anyButton = false) {
  const bool button = anyButton ? event.buttons != 0 : event.buttons == 1;
  return button && event.mouseX > left && event.mouseX < right && event.mouseY > top &&
         event.mouseY < bottom;
}
bool MenuClick(int left, int right) { return Click(left, right, 15, 35); }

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
  event.keyChar = 0;
  store::PageFile.OpenFile(bookFileName);
  store::PageFile.AppendRecord();
  // The page just typed would be lost without a word otherwise.
  store::StopOnIoError();
  store::PageFile.CloseFile();
  store::TakeIoError();
  ShowPageCounter();
  pageIndex = LastPageIndex();
  ShowPage();
}

void DeletePage() {
  platform::Delay(100);
  reminders::PromptBox();
  platform::OutTextXY(96, 120, "  DO YOU REALLY WANT TO DELETE THIS RECORD. [Y/N] ? ");
  ui::WaitForInput();
  if (Key('y')) {
    ClearBody();
    DrawPageFrame();
    WriteShownPage();
  }
  TurnTo(pageIndex);
}

void MovePage() {
  reminders::MoveEntryDialog(bookFileName, pageIndex);
  event.keyChar = 0;
  TurnTo(0);
}

void UpdatePage() {
  store::PageFile.OpenFile(bookFileName);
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
  FillDesktop();
  DrawPageFrame();
  ShowPage();
}
}  // namespace

void JournalLoop(std::string_view fileName) {
  SelectBook(fileName);
  CountBook();
  DrawJournalScreen();
  pageIndex = 0;
  ShowPage();
  for (;;) {
    ui::WaitForInput();
    if (Extended(platform::kScanPgDn) || Click(435, 455, 15, 35, true)) {
      TurnTo(std::min(pageIndex + 1, LastPageIndex()));
    }
    if (Key('f') || MenuClick(375, 420)) Find();
    if (Extended(platform::kScanPgUp) || Click(465, 485, 15, 35, true)) {
      TurnTo(pageIndex == 0 ? 0 : pageIndex - 1);
    }
    if (Extended(platform::kScanHome)) TurnTo(0);
    if (Extended(platform::kScanEnd)) TurnTo(LastPageIndex());
    if (Key('a') || MenuClick(80, 130)) AddPage();
    if (Key('d') || MenuClick(230, 290)) {
      DeletePage();
      continue;
    }
    if (Key('m') || MenuClick(305, 360)) MovePage();
    if (Key('u') || MenuClick(150, 210)) UpdatePage();
    if (Key('h') || MenuClick(11, 50)) ShowBookHelp();
    if (event.keyChar == kEscape || Click(0, 50, -1, 15)) {
      event.keyChar = 0;
      event.buttons = 0;
      return;
    }
  }
}

}  // namespace journal
