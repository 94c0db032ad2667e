/*
 * Runs a fifteen-entry list screen whose look and behaviour come from a NumberedList record.
 * RunNumberedList counts the records, draws the screen and then, on each input, walks the record's
 * rows in order; each row acts only on its own key or click. View, delete, move and help end by
 * setting currentEntry to 0 and redrawing the whole screen. A fresh screen puts the bar on entry
 * 1, and the bar and the index must agree. Entries are records of the list's file, read into and
 * written from store::CurrentPage, with the file opened and closed around each access.
 */
#include "components/numbered_list.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "components/move_entry_dialog.h"
#include "editing/selection_bar.h"
#include "platform/display/graphics.h"
#include "platform/runtime/host.h"
#include "shell/help.h"
#include "shell/product_banner.h"
#include "shell/settings.h"
#include "shell/shell_state.h"
#include "store/io_error.h"
#include "store/record_file.h"
#include "ui/hit_test.h"
#include "ui/input_event.h"
#include "ui/primitives.h"

namespace components {

namespace {
using platform::Line;
using platform::OutTextXY;
using platform::SetColor;
using ui::Buttons;
using ui::ClickedIn;
using ui::FillPanel;
using ui::kEnter;
using ui::Key;
using ui::kOpenHigh;
using ui::kOpenLow;
using ui::kSolidFill;

// Scan codes of the up and down arrow keys as they arrive in event.extCode.
constexpr uint8_t kScanUp = 72;
constexpr uint8_t kScanDown = 80;
// Index 14, the lowest entry; the bar stops there.
constexpr int kLastEntry = kListEntries - 1;
// 18 lines of 54 characters cover body positions 1 to 972.
constexpr int kBodyLines = 18;
constexpr int kBodyLineLength = 54;
constexpr uint8_t kHiddenCode = 6;

ui::InputRecord& event = ui::InputEvent;

void CountEntries(const NumberedList& list) {
  store::PageFile.OpenFile(list.fileName);
  store::PageFile.CountRecords();
  store::PageFile.CloseFile();
}

// A held arrow button repeats; the pause keeps the bar from racing down the list.
void PauseForMouse() {
  if (ui::mousePresent) platform::Delay(100);
}

// On entry 15 nothing moves; otherwise the bar and currentEntry step together, so they keep
// marking the same line.
void BarDown(const NumberedList& list) {
  if (*list.currentEntry == kLastEntry) return;
  PauseForMouse();
  editing::SelectionBarDown();
  ++*list.currentEntry;
}

void BarUp(const NumberedList& list) {
  if (*list.currentEntry == 0) return;
  PauseForMouse();
  editing::SelectionBarUp();
  --*list.currentEntry;
}

// Lines and texts take the pen colour the panel drawn before them left: the desktop's pen for
// the separators, the page's text colour for the labels.
void DrawModuleFrame() {
  const shell::Settings& settings = shell::ConfigSettings;
  // Title bar at the top and status bar at the bottom in the title colour, with the patterned
  // desktop between them.
  FillPanel(0, 0, 720, 10, 0, settings.titleBarColor, kSolidFill);
  FillPanel(0, 337, 720, 350, 0, settings.titleBarColor, kSolidFill);
  FillPanel(0, 38, 720, 332, settings.backgroundPenColor, settings.backgroundColor,
            shell::livePattern);
  Line(35, 0, 35, 10);
  Line(615, 0, 615, 10);
  Line(20, 335, 20, 350);
  Line(615, 335, 615, 350);
}

void DrawListPage(const NumberedList& list) {
  const shell::Settings& settings = shell::ConfigSettings;
  // The black panel 10 pixels right of and below the page is its shadow. The rules split the page
  // into a number column (x 65 to 95) and a title column (95 to 575).
  FillPanel(70, 70, 595, 325, 0, 0, kSolidFill);
  FillPanel(60, 45, 580, 60, 0, list.bandColor, kSolidFill);
  FillPanel(60, 60, 580, 315, settings.pageTextColor, settings.pageColor, kSolidFill);
  Line(65, 62, 65, 310);
  Line(95, 62, 95, 310);
  Line(575, 62, 575, 310);
  Line(65, 62, 575, 62);
  Line(65, 310, 575, 310);
}

std::string EntryLabel(int number) {
  // Pads one-digit numbers so they end in the same column as 10 to 15: 7 gives " 7".
  return number < 10 ? " " + std::to_string(number) : std::to_string(number);
}

void DrawLabels(const NumberedList& list) {
  OutTextXY(5, 2, "ESC");
  // Label n sits at y 70 + 16(n - 1), one 16-pixel row per entry, so entry 15 is at y 294.
  for (int n = 1; n <= kListEntries; ++n) OutTextXY(70, 70 + 16 * (n - 1), EntryLabel(n));
  OutTextXY(50, 340, shell::kProductBanner);
  OutTextXY(250, 2, list.screenTitle);
}

void DrawMenu() {
  FillPanel(0, 14, 720, 34, 0, shell::ConfigSettings.menuBarColor, kSolidFill);
  ui::PushButton(10, 17, 60, 30, 0, 7, "Help");
  ui::PushButton(80, 17, 140, 30, 0, 7, "Update");
  ui::PushButton(160, 17, 226, 30, 0, 7, "Delete");
  ui::PushButton(246, 17, 296, 30, 0, 7, "Move");
  SetColor(0);
  ui::TriangleButton(420, 11, 0);
  ui::TriangleButton(450, 11, 1);
}

void DrawLineBoxes(const NumberedList& list) {
  // Stamps the line boxes with the bar routine. Its draw and erase colours are both the band
  // colour, so each outline stays behind as it steps 16 pixels down; 14 steps give 15 boxes from y
  // 65 to y 289.
  editing::PlaceSelectionBar(98, 65, 474, list.bandColor, list.bandColor, 16, 0);
  for (int i = 1; i < kListEntries; ++i) editing::SelectionBarDown();
}

void DrawTitles(const NumberedList& list) {
  SetColor(0);
  store::PageFile.OpenFile(list.fileName);
  // Reads records 0 to 14 in turn; title i is drawn at y 70 + 16i, level with its label.
  for (int i = 0; i < kListEntries; ++i) {
    store::PageFile.ReadRecord(i);
    // A record the file lacks shows an empty line, not the previous title again.
    if (store::TakeIoError() == 0) OutTextXY(105, 70 + 16 * i, store::CurrentPage.title.Text());
  }
  store::PageFile.CloseFile();
}

void DeleteDialog(const NumberedList& list) {
  platform::Delay(100);
  PromptBox();
  OutTextXY(96, 120, "  DO YOU REALLY WANT TO DELETE THIS RECORD. [Y/N] ? ");
  ui::WaitForInput();
  if (!Key('y')) return;
  // A confirmed Y overwrites the entry rather than removing it: the title becomes deletedTitle,
  // every body byte becomes 0, and WriteEntry stores the page at the current entry.
  store::CurrentPage.title.Assign(list.deletedTitle);
  std::fill(std::begin(store::CurrentPage.body), std::end(store::CurrentPage.body), 0);
  WriteEntry(list);
  // The confirming Y is not left in keyChar for the rows run after this one.
  event.keyChar = 0;
}

void View(const NumberedList& list) {
  for (int k = 0; k < kListEntries; ++k) {
    // Row k spans y 66 + 16k to 80 + 16k, so a click on y 98 to 112 shows entry 3 wherever the bar
    // is; Enter shows the bar's entry.
    if (ClickedIn(kOpenLow, 66 + 16 * k, kOpenHigh, 80 + 16 * k)) *list.currentEntry = k;
  }
  SetColor(0);
  OutTextXY(550, 2, "# " + std::to_string(*list.currentEntry + 1));
  EntryPageFrame(list);
  DrawEntryPage(list);
  ui::WaitForInput();
  // Only U or a click on Update hands the entry to editEntry; either way the list is redrawn with
  // the bar on entry 1.
  if (Key('u') || ClickedIn(80, 15, 140, 35)) list.editEntry();
  *list.currentEntry = 0;
  ListScreen(list);
  // Clearing the event keeps later rows from acting on the same input.
  event.buttons = 0;
  event.keyChar = 0;
}

void Help(const NumberedList& list) {
  shell::ShowHelp(list.helpPage);
  ui::WaitForInput();
  *list.currentEntry = 0;
  if (list.recountAfterHelp) CountEntries(list);
  ListScreen(list);
  event.keyChar = 0;
  event.buttons = 0;
}

bool ViewWanted(const NumberedList& list) {
  const Buttons buttons = list.viewOnAnyButton ? Buttons::kAny : Buttons::kLeft;
  return event.keyChar == kEnter || ClickedIn(kOpenLow, 65, kOpenHigh, kOpenHigh, buttons);
}

void RunRow(const NumberedList& list, ListRow row) {
  switch (row) {
    case ListRow::kLeave:
      break;
    case ListRow::kMove:
      if (Key('m') || ClickedIn(245, 15, 295, 35)) {
        MoveEntryDialog(list.fileName, *list.currentEntry);
        if (list.clearKeyAfterMove) event.keyChar = 0;
        *list.currentEntry = 0;
        ListScreen(list);
      }
      break;
    case ListRow::kDelete:
      if (Key('d') || ClickedIn(160, 15, 225, 35)) {
        DeleteDialog(list);
        *list.currentEntry = 0;
        ListScreen(list);
      }
      break;
    case ListRow::kDown:
      if (event.extCode == kScanDown || ClickedIn(418, 15, 440, 35, Buttons::kAny)) BarDown(list);
      break;
    case ListRow::kUp:
      if (event.extCode == kScanUp || ClickedIn(450, 15, 470, 35, Buttons::kAny)) BarUp(list);
      break;
    case ListRow::kView:
      if (ViewWanted(list)) View(list);
      break;
    case ListRow::kHelp:
      if (Key('h') || ClickedIn(11, 15, 50, 35)) Help(list);
      break;
  }
}

// True when a leave row sees ESC or the click on "ESC".
bool RunRows(const NumberedList& list) {
  // Every row gets the same event. A leave row that sees ESC stops the pass before later rows run,
  // and a row that clears keyChar or buttons hides them from the rows after it.
  for (ListRow row : list.rows) {
    if (row == ListRow::kLeave && ui::LeaveWanted()) return true;
    RunRow(list, row);
  }
  return false;
}
}  // namespace

void RunNumberedList(const NumberedList& list) {
  *list.currentEntry = 0;
  CountEntries(list);
  ListScreen(list);
  do {
    ui::WaitForInput();
  } while (!RunRows(list));
  event.keyChar = 0;
  event.buttons = 0;
}

void ListScreen(const NumberedList& list) {
  DrawModuleFrame();
  DrawListPage(list);
  DrawLabels(list);
  DrawMenu();
  DrawLineBoxes(list);
  DrawTitles(list);
  // The real bar sits one pixel inside the first box. Height 14 with gap flag 1 steps 14 + 2 = 16
  // pixels, the boxes' pitch; it is drawn black and erased in the page colour.
  editing::PlaceSelectionBar(99, 66, 472, 0, shell::ConfigSettings.pageColor, 14, 1);
}

void EntryPageFrame(const NumberedList& list) {
  const shell::Settings& settings = shell::ConfigSettings;
  FillPanel(50, 44, 580, 65, 0, list.bandColor, kSolidFill);
  FillPanel(50, 66, 580, 300, settings.pageTextColor, settings.pageColor, kSolidFill);
  FillPanel(50, 300, 600, 325, settings.backgroundPenColor, settings.backgroundColor,
            shell::livePattern);
  FillPanel(65, 302, 590, 312, 0, 0, kSolidFill);
  FillPanel(582, 70, 595, list.shadowBottom, 0, 0, kSolidFill);
  // Title field from x 139 to titleFieldRight; the outlines and the header in colour 7 follow, and
  // the pen is left black.
  FillPanel(139, 50, list.titleFieldRight, 62, 0, 7, kSolidFill);
  SetColor(0);
  platform::Rectangle(53, 68, 577, 297);
  platform::Rectangle(139, 49, list.titleFieldRight, 62);
  platform::Rectangle(50, 44, 580, 66);
  platform::Rectangle(50, 44, 580, 300);
  SetColor(7);
  OutTextXY(75, 53, list.pageHeader);
  SetColor(0);
}

void DrawEntryPage(const NumberedList& list) {
  store::PageFile.OpenFile(list.fileName);
  // On a read error nothing is drawn and the empty frame stays.
  store::PageFile.ReadRecord(*list.currentEntry);
  if (store::TakeIoError() == 0) {
    SetColor(shell::ConfigSettings.pageTextColor);
    OutTextXY(152, 52, store::CurrentPage.title.Text());
    DrawEntryBody(shell::ConfigSettings.pageTextColor, false);
  }
  store::PageFile.CloseFile();
}

void DrawEntryBody(int color, bool drawHidden) {
  SetColor(color);
  for (int k = 0; k < kBodyLines; ++k) {
    for (int p = 0; p < kBodyLineLength; ++p) {
      const uint8_t ch = store::CurrentPage.body[1 + kBodyLineLength * k + p];
      // A skipped cell keeps the page fill beneath it.
      if (ch == kHiddenCode && !drawHidden) continue;
      const char text = static_cast<char>(ch);
      OutTextXY(72 + 9 * p, 72 + 12 * k, std::string_view(&text, 1));
    }
  }
}

void WriteEntry(const NumberedList& list) {
  // Stores whatever store::CurrentPage holds, so the caller fills it first, as DeleteDialog does.
  store::PageFile.OpenFile(list.fileName);
  store::PageFile.WriteRecord(*list.currentEntry);
  store::PageFile.CloseFile();
}

}  // namespace components
