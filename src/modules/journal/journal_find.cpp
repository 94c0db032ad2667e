#include "modules/journal/journal_find.h"

#include "modules/journal/journal_screen.h"
#include "modules/journal/journal_state.h"
#include "platform/display/console.h"
#include "platform/display/graphics.h"
#include "store/io_error.h"
#include "store/record_file.h"
#include "store/text_match.h"
#include "ui/input_event.h"
#include "ui/primitives.h"

namespace journal {

namespace {
using platform::OutTextXY;
using platform::Rectangle;
using platform::SetColor;
using ui::kEscape;

constexpr size_t kFindTextLength = 255;

void AskFindText() {
  ui::FillPanel(120, 145, 500, 175, 0, 4, ui::kSolidFill);
  ui::FillPanel(200, 153, 480, 167, 0, 0, ui::kSolidFill);
  SetColor(7);
  Rectangle(120, 145, 500, 175);
  Rectangle(200, 153, 480, 168);
  OutTextXY(145, 158, "FIND : ");
  SetColor(0);
  Rectangle(120, 145, 500, 175);
  platform::ConsoleGotoXY(27, 12);
  findText = platform::ConsoleReadLine(kFindTextLength);
}

bool AnswerStops() {
  const uint8_t key = ui::InputEvent.keyChar;
  return key == kEscape || key == 'n' || key == 'N';
}

// Goes on to the first page from pageIndex to the last that holds findText, read into the
// buffer; false when none does, pageIndex and the buffer then at the last page.
bool ReadNextPageWithHit() {
  bool hit = false;
  store::PageFile.ScanRecords(pageIndex, LastPageIndex(),
                              [&](int32_t n, const store::PageRecord& page) {
                                pageIndex = n;
                                hit = store::NextMatch(page.body, 0, findText) >= 0;
                                return hit;
                              });
  store::TakeIoError();
  return hit;
}

// The book is read in one pass through a single open of the file, pages without a hit in large
// blocks. Showing a hit opens and closes the file itself, so the pass opens it again after one.
void SearchBook() {
  pageIndex = 0;
  store::PageFile.OpenFile(bookFileName);
  while (ReadNextPageWithHit()) {
    SearchPage();
    if (stopSearch) return;
    store::PageFile.OpenFile(bookFileName);
    if (pageIndex >= LastPageIndex()) break;
    ++pageIndex;
  }
  store::PageFile.CloseFile();
  store::TakeIoError();
  ShowMessage("      LAST RECORD - PRESS ANY KEY");
  ui::Beep();
  ui::WaitForInput();
  pageIndex = 0;
}
}  // namespace

bool SearchPage() {
  bool shown = false;
  for (int p = store::NextMatch(store::CurrentPage.body, 0, findText); p >= 0;
       p = store::NextMatch(store::CurrentPage.body, p + 1, findText)) {
    DrawPageFrame();
    ShowPage();
    shown = true;
    ShowMessage("   FOUND. CONTINUE SEARCH [Y/N] ? ");
    ui::Beep();
    ui::WaitForInput();
    if (AnswerStops()) {
      stopSearch = true;
      ui::InputEvent.keyChar = 0;
      return shown;
    }
    ClearMessageArea();
    // The message area reaches into the field of the record number.
    ShowPageCounter();
  }
  return shown;
}

void Find() {
  stopSearch = false;
  AskFindText();
  if (!findText.empty()) SearchBook();
  DrawPageFrame();
  // Cleared before the page's counter is drawn, so that the record number stays whole.
  ClearMessageArea();
  ShowPage();
}

}  // namespace journal
