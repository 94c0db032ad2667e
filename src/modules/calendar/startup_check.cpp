#include <optional>

#include "modules/calendar/calendar.h"
#include "modules/calendar/calendar_keys.h"
#include "shell/shell_state.h"
#include "store/io_error.h"
#include "store/record_file.h"
#include "ui/input_event.h"
#include "ui/primitives.h"

namespace calendar {

namespace {
// Record 0 is never examined: a page there for today does not open the calendar. The key list,
// loaded from this file moments before, names the page: today's key is shorter than an entry,
// so an equal entry is an equal title. Only that page is read, or the last one when there is
// none, so that the buffer ends as a look at every page would leave it.
bool TodayHasPage() {
  store::PageFile.OpenFile("HAPPOINT.DAT");
  store::PageFile.CountRecords();
  std::optional<int32_t> page = AppointmentKeys.FindFrom(shell::todayKey, 1);
  if (page && *page >= store::pageCount) page.reset();
  if (page) {
    store::PageFile.ReadRecord(*page);
  } else if (store::pageCount > 1) {
    store::PageFile.ReadRecord(store::pageCount - 1);
  }
  // Closed before the calendar runs, which opens the same file itself.
  store::PageFile.CloseFile();
  store::TakeIoError();
  return page.has_value();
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
