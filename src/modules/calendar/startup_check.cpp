#include "modules/calendar/calendar.h"
#include "shell/shell_state.h"
#include "store/io_error.h"
#include "store/record_file.h"
#include "ui/input_event.h"
#include "ui/primitives.h"

namespace calendar {

namespace {
// Record 0 is never examined: a page there for today does not open the calendar.
bool TodayHasPage() {
  bool found = false;
  store::PageFile.OpenFile("HAPPOINT.DAT");
  store::PageFile.CountRecords();
  for (int32_t i = 1; i < store::pageCount && !found; ++i) {
    store::PageFile.ReadRecord(i);
    found = store::CurrentPage.title.Equals(shell::todayKey);
  }
  // Closed before the calendar runs, which opens the same file itself.
  store::PageFile.CloseFile();
  store::TakeIoError();
  return found;
}
}  // namespace

void StartupAppointmentCheck() {
  ui::FillPanel(0, 0, 720, 350, 0, 0, ui::kSolidFill);
  if (!TodayHasPage()) return;
  for (int i = 0; i < 3; ++i) ui::Beep();
  CalendarLoop();
  ui::InputEvent.keyChar = 0;
}

}  // namespace calendar
