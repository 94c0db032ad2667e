#include "modules/phonebook/phone_list.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "editing/selection_bar.h"
#include "modules/phonebook/card_screen.h"
#include "modules/phonebook/phone_book_screen.h"
#include "modules/phonebook/phone_book_state.h"
#include "platform/display/graphics.h"
#include "platform/display/keymap.h"
#include "platform/runtime/host.h"
#include "shell/settings.h"
#include "store/card_text.h"
#include "store/io_error.h"
#include "store/record_file.h"
#include "ui/hit_test.h"
#include "ui/input_event.h"
#include "ui/primitives.h"

namespace phonebook {

namespace {
using platform::OutTextXY;
using ui::Buttons;
using ui::ClickedIn;
using ui::FillPanel;
using ui::kEnter;
using ui::kEscape;
using ui::Key;
using ui::kOpenHigh;
using ui::kOpenLow;
using ui::kSolidFill;

constexpr int kRowsPerPage = 20;
constexpr int kFirstScreenRow = 3;
constexpr int kRowHeight = 14;
// The line that ends the number column.
constexpr int kNumberColumnEnd = 40;

ui::InputRecord& event = ui::InputEvent;

// Wider than record numbers: the page after the last starts up to 20 records past the last record,
// which may lie past the largest record number.
struct ListPage {
  int64_t nextRecord = 0;
  int64_t firstRecord = 0;
  int barRow = 0;
};

bool Extended(uint8_t code) { return event.keyChar == 0 && event.extCode == code; }

bool UpWanted() {
  return Extended(platform::kScanUp) || ClickedIn(570, kOpenLow, 590, 30, Buttons::kAny);
}
bool DownWanted() {
  return Extended(platform::kScanDown) || ClickedIn(600, kOpenLow, 620, 30, Buttons::kAny);
}

// A held arrow button repeats; the pause keeps the bar from racing.
void PauseAfterClick() {
  if (event.buttons != 0) platform::Delay(100);
}

// A number too wide for its column starts further left, so that it still ends before the column's
// line, clear of the bar. Its cells are cleared first: a frame line it crosses does not run
// through its digits.
void DrawRecordNumber(int64_t record, int y) {
  const std::string number = std::to_string(record + 1);
  const int width = platform::TextWidth(number);
  constexpr int kX = 16;
  const int x = kX + width <= kNumberColumnEnd ? kX : std::max(0, kNumberColumnEnd - width);
  FillPanel(x, y, x + width - 1, y + 7, 0, 7, kSolidFill);
  OutTextXY(x, y, number);
}

// The first two lines are shown upper-cased; the file keeps them as typed.
void DrawListedCard(int64_t record, int screenRow) {
  const int y = kRowHeight * screenRow;
  store::UpperCaseField(store::CurrentCard.cardLine1.bytes);
  store::UpperCaseField(store::CurrentCard.cardLine2.bytes);
  DrawRecordNumber(record, y);
  OutTextXY(64, y, store::CurrentCard.cardLine1.Text());
  OutTextXY(296, y, store::CurrentCard.cardLine2.Text());
}

void FillPage(ListPage& page) {
  platform::SetColor(0);
  int screenRow = kFirstScreenRow;
  while (page.nextRecord < store::cardCount && screenRow < kFirstScreenRow + kRowsPerPage) {
    store::PhoneFile.ReadRecord(static_cast<int32_t>(page.nextRecord));
    if (store::TakeIoError() == 0) DrawListedCard(page.nextRecord, screenRow++);
    ++page.nextRecord;
  }
}

void ChooseCard(const ListPage& page) {
  const int64_t record = page.firstRecord + page.barRow;
  if (record < store::cardCount) cardIndex = static_cast<int32_t>(record);
}

// The list's command table on one event; false when the list is to be left.
bool RunRows(ListPage& page) {
  if (event.keyChar == kEscape) return false;
  if (UpWanted() && page.barRow == 0) return true;
  if (DownWanted() && page.barRow == kRowsPerPage - 1) return true;
  if (DownWanted()) {
    editing::SelectionBarDown();
    ++page.barRow;
    PauseAfterClick();
  } else if (UpWanted()) {
    editing::SelectionBarUp();
    --page.barRow;
    PauseAfterClick();
  } else if (event.keyChar == kEnter || ClickedIn(460, kOpenLow, 510, kOpenHigh)) {
    event.buttons = 0;
    ChooseCard(page);
    return false;
  } else if (Key('l') || ClickedIn(520, kOpenLow, 560, kOpenHigh)) {
    event.buttons = 0;
    page.barRow = 0;
    page.firstRecord += kRowsPerPage;
    DrawListScreen();
    if (page.nextRecord >= store::cardCount) return false;
    FillPage(page);
  }
  return true;
}
}  // namespace

void DrawListScreen() {
  FillPanel(0, 0, 650, 349, 0, 0, kSolidFill);
  FillPanel(0, 28, 650, 322, 0, 7, kSolidFill);
  FillPanel(0, 4, 650, 25, 0, 8, kSolidFill);
  FillPanel(0, 325, 650, 347, 0, 8, kSolidFill);
  platform::SetColor(0);
  platform::Rectangle(3, 5, 446, 24);
  platform::Rectangle(3, 327, 636, 345);
  ui::PushButton(520, 8, 560, 21, 0, 7, "List");
  ui::PushButton(460, 8, 510, 21, 0, 7, "Enter");
  ui::TriangleButton(570, 1, 1);
  ui::TriangleButton(600, 1, 0);
  platform::SetColor(0);
  OutTextXY(12, 12,
            shell::ConfigSettings.phoneBookKind == 2
                ? " #      NAME                       NUMBER"
                : " #      COMPANY                    CONTACT");
  OutTextXY(60, 333, "PRESS L FOR MORE      ESC TO EXIT      ENTER TO VIEW RECORD");
  platform::Line(kNumberColumnEnd, 30, kNumberColumnEnd, 320);
  platform::Rectangle(5, 30, 630, 320);
  editing::PlaceSelectionBar(44, 37, 581, 4, 7, 14, 0);
}

void PhoneList() {
  DrawListScreen();
  store::PhoneFile.OpenFile(kPhoneFileName);
  store::PhoneFile.CountRecords();
  store::TakeIoError();
  ListPage page;
  FillPage(page);
  do {
    ui::WaitForInput();
  } while (RunRows(page));
  ClosePhoneFile();
  DrawPhoneBookScreen();
  ShowCard(false);
  event.keyChar = 0;
}

}  // namespace phonebook
