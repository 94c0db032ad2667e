/*
 * Draws the page books' screen and the page on it. DrawJournalScreen paints the bars, desktop,
 * page frame, title and menu. ShowPage reads page pageIndex from bookFileName into
 * store::CurrentPage, then draws its text on the frame and updates the counter. The counter
 * recounts the file each time, so it also refreshes store::pageCount. The message line shares the
 * bottom bar with the counter.
 */
#include "modules/journal/journal_screen.h"

#include "components/date_line.h"
#include "modules/journal/journal_state.h"
#include "platform/display/graphics.h"
#include "shell/settings.h"
#include "shell/shell_state.h"
#include "store/io_error.h"
#include "store/record_file.h"
#include "ui/primitives.h"
#include "ui/record_counter.h"

namespace journal {

namespace {
using platform::Line;
using platform::OutTextXY;
using platform::SetColor;
using shell::ConfigSettings;
using ui::kSolidFill;

constexpr int kLines = 18;
constexpr int kColumns = 54;
// Body bytes with this code are never drawn.
constexpr uint8_t kHiddenCode = 6;

struct MenuButton {
  int x1;
  int x2;
  const char* label;
};
// The click boxes in JournalLoop follow these x ranges.
constexpr MenuButton kButtons[] = {{10, 60, "Help"},     {80, 130, "Add"},   {150, 210, "Update"},
                                   {230, 290, "Delete"}, {305, 355, "Move"}, {375, 420, "Find"}};

void Fill(int x1, int y1, int x2, int y2, int color) {
  ui::FillPanel(x1, y1, x2, y2, 0, color, kSolidFill);
}

bool ReadShownPage() {
  store::PageFile.OpenFile(bookFileName);
  store::PageFile.ReadRecord(pageIndex);
  // The read's result is taken right after the read. The later call takes whatever the close
  // leaves.
  const bool read = store::TakeIoError() == 0;
  store::PageFile.CloseFile();
  store::TakeIoError();
  return read;
}

void DrawPageText() {
  SetColor(ConfigSettings.pageTextColor);
  for (int r = 0; r < kLines; ++r) {
    for (int c = 0; c < kColumns; ++c) {
      const uint8_t& ch = store::CurrentPage.body[1 + kColumns * r + c];
      if (ch != kHiddenCode) {
        // Each character is drawn on its own on a 9 × 12 pixel grid, so only the cells present are
        // drawn and nothing is cleared.
        OutTextXY(72 + 9 * c, 72 + 12 * r, std::string_view(reinterpret_cast<const char*>(&ch), 1));
      }
    }
  }
}
}  // namespace

void FillDesktop() {
  ui::FillPanel(0, 38, 720, 332, ConfigSettings.backgroundPenColor, ConfigSettings.backgroundColor,
                shell::livePattern);
}

void DrawPageFrame() {
  // The strip takes the book's colour: 1 for the journal, 4 for the infobase.
  Fill(60, 50, 580, 60, CurrentBook.stripColor);
  Fill(60, 60, 580, 300, ConfigSettings.pageColor);
  // A black shadow below and to the right of the page.
  Fill(65, 302, 590, 312, 0);
  Fill(581, 65, 595, 312, 0);
  SetColor(0);
  platform::Rectangle(59, 49, 581, 61);
  platform::Rectangle(63, 63, 577, 297);
}

void DrawJournalScreen() {
  Fill(0, 0, 720, 10, ConfigSettings.titleBarColor);
  Fill(0, 337, 720, 350, ConfigSettings.titleBarColor);
  FillDesktop();
  SetColor(0);
  Line(35, 0, 35, 10);
  Line(615, 0, 615, 10);
  Line(20, 335, 20, 350);
  Line(615, 335, 615, 350);

  DrawPageFrame();

  SetColor(0);
  components::DrawDateLine(500, 2);
  OutTextXY(5, 2, "ESC");
  OutTextXY(250, 2, CurrentBook.title);

  Fill(0, 14, 720, 34, ConfigSettings.menuBarColor);
  for (const MenuButton& button : kButtons) {
    ui::PushButton(button.x1, 17, button.x2, 30, 0, 7, button.label);
  }
  ui::TriangleButton(435, 11, 0);
  ui::TriangleButton(465, 11, 1);
}

void ShowPage() {
  if (!ReadShownPage()) return;
  DrawPageText();
  ShowPageCounter();
}

void ShowPageCounter() {
  store::PageFile.OpenFile(bookFileName);
  store::PageFile.CountRecords();
  const bool counted = store::TakeIoError() == 0;
  store::PageFile.CloseFile();
  store::TakeIoError();
  // When the count fails, the old counter stays on screen.
  if (!counted) return;
  // The index is widened before adding 1. Page 0 shows as 1.
  ui::DrawRecordCounter(int64_t{pageIndex} + 1, store::pageCount, 600,
                        ConfigSettings.titleBarColor);
}

void ShowMessage(std::string_view text) {
  SetColor(4);
  OutTextXY(150, 340, text);
}

void ClearMessageArea() { Fill(140, 338, 440, 350, ConfigSettings.titleBarColor); }

}  // namespace journal
