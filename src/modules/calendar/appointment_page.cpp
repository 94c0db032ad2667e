/*
 * Keeps each day's appointment page in HAPPOINT.dat as a record whose title is the day's key from
 * planner::BuildDateKey. Every access goes through the shared CurrentPage buffer, and the file is
 * opened just before and closed just after it. Pending I/O errors from reads are taken with
 * TakeIoError rather than reported. ShowAppointmentPage draws one record. UpdateAppointment scans
 * for the day's page and edits it in place. AddAppointment fills the highest free record it saw,
 * or appends one. DeleteAppointment zeroes the record that AppointmentKeys points to.
 */
#include "modules/calendar/appointment_page.h"

#include <optional>
#include <string_view>

#include "components/date_line.h"
#include "editing/page_editor.h"
#include "modules/calendar/calendar_keys.h"
#include "modules/calendar/calendar_screen.h"
#include "modules/calendar/month_grid.h"
#include "modules/planner/planner.h"
#include "platform/display/graphics.h"
#include "shell/settings.h"
#include "store/io_error.h"
#include "store/record_file.h"
#include "ui/input_event.h"
#include "ui/primitives.h"

namespace calendar {

namespace {
using platform::OutTextXY;
using platform::SetColor;
using store::CurrentPage;
using store::PageFile;
using ui::FillPanel;
using ui::kSolidFill;

constexpr char kFileName[] = "HAPPOINT.dat";
// The page shows and edits body positions 1 to 735: 15 lines of 49 characters.
constexpr int kPageLines = 15;
constexpr int kPageColumns = 49;

void EditAppointmentText() { editing::EditPage(10, 9, 50, 18, 4); }

struct Search {
  std::optional<int32_t> page;  // the first record titled with the selected day's key
  // Only records read before the scan stops count. With free records 0 and 3 and the day's page at
  // 2, page is 2 and highestFree is 0.
  std::optional<int32_t> highestFree;
};

// Reads records 0 .. count - 1 of the open file.
Search SearchPages(int32_t count) {
  Search search;
  for (int32_t i = 0; i < count && !search.page; ++i) {
    PageFile.ReadRecord(i);
    // Each read leaves that record in CurrentPage, so after the scan the buffer holds the last
    // record read.
    if (CurrentPage.title.Equals(planner::SelectedDateKey)) search.page = i;
    if (CurrentPage.title.Equals("")) search.highestFree = i;
  }
  return search;
}

void ClearKeys() {
  ui::InputEvent.keyChar = 0;
  ui::InputEvent.extCode = 0;
}
}  // namespace

void ShowAppointmentPage(int32_t n) {
  const shell::Settings& settings = shell::ConfigSettings;
  PageFile.OpenFile(kFileName);
  // A failed read is taken below and not reported; the page then draws whatever CurrentPage holds.
  PageFile.ReadRecord(n);
  PageFile.CloseFile();
  store::TakeIoError();

  // Black bands below and to the right of the page.
  FillPanel(72, 300, 580, 310, 0, 0, kSolidFill);
  FillPanel(565, 80, 580, 310, 0, 0, kSolidFill);
  FillPanel(62, 71, 568, 300, settings.pageTextColor, settings.pageColor, kSolidFill);
  FillPanel(62, 71, 568, 91, 0, 2, kSolidFill);
  SetColor(0);
  platform::Rectangle(62, 71, 568, 300);
  OutTextXY(480, 78, "Update ?");
  SetColor(4);
  // The first letter is drawn again in another colour to mark the key.
  OutTextXY(480, 78, "U");
  SetColor(settings.pageTextColor);
  platform::Line(60, 92, 570, 92);
  components::DrawDateLine(320, 80);
  for (int line = 0; line < kPageLines; ++line) {
    for (int column = 0; column < kPageColumns; ++column) {
      // Position 0 of the body is skipped.
      const char ch = static_cast<char>(CurrentPage.body[1 + line * kPageColumns + column]);
      OutTextXY(90 + 9 * column, 108 + 12 * line, std::string_view(&ch, 1));
    }
  }
}

void UpdateAppointment() {
  planner::BuildDateKey();
  PageFile.OpenFile(kFileName);
  // The scan uses pageCount as it stands, without counting the file again.
  const std::optional<int32_t> page = SearchPages(store::pageCount).page;
  PageFile.CloseFile();
  store::TakeIoError();
  // With no page for the day, nothing is written and only the redraw follows.
  if (page) {
    ShowAppointmentPage(*page);
    EditAppointmentText();
    PageFile.OpenFile(kFileName);
    PageFile.WriteRecord(*page);
    PageFile.CloseFile();
  }
  FullCalendarRedraw();
  ClearKeys();
}

void AddAppointment() {
  const shell::Settings& settings = shell::ConfigSettings;
  planner::BuildDateKey();
  PageFile.OpenFile(kFileName);
  // Counting first lets the scan cover every record now in the file.
  PageFile.CountRecords();
  const Search search = SearchPages(store::pageCount);
  PageFile.CloseFile();
  store::TakeIoError();
  if (search.page) {
    // UpdateAppointment opens and scans the file again for itself.
    UpdateAppointment();
  } else {
    FillPanel(72, 75, 580, 310, 0, 0, kSolidFill);
    FillPanel(60, 70, 570, 298, 0, 0, kSolidFill);
    FillPanel(62, 71, 568, 300, settings.pageTextColor, settings.pageColor, kSolidFill);
    FillPanel(62, 71, 568, 91, 0, 2, kSolidFill);
    platform::Line(60, 92, 570, 92);
    components::DrawDateLine(320, 80);
    // A new page is zero behind its title too, so the file does not keep bytes of another page.
    CurrentPage = store::PageRecord{};
    CurrentPage.title.Assign(planner::SelectedDateKey);
    EditAppointmentText();
    // Even a page left empty is stored: the day keeps its "N".
    PageFile.OpenFile(kFileName);
    if (search.highestFree) {
      PageFile.WriteRecord(*search.highestFree);
    } else {
      PageFile.AppendRecord();
      store::StopOnIoError();
    }
    PageFile.CloseFile();
  }
  CalendarScreen();
  DrawMonthFrame();
  DrawMonthDays(1);
  // The reload gives the new page's day its mark.
  ReloadCalendarKeys();
  ClearKeys();
}

void DeleteAppointment() {
  // The zeroed record has an empty title, which SearchPages then treats as free.
  CurrentPage = store::PageRecord{};
  planner::BuildDateKey();
  // The page is found through the key list, not by a scan; Dispatch reloads the lists after the
  // prompt.
  const std::optional<int32_t> page = AppointmentKeys.Find(planner::SelectedDateKey);
  if (!page) return;
  PageFile.OpenFile(kFileName);
  PageFile.WriteRecord(*page);
  PageFile.CloseFile();
}

}  // namespace calendar
