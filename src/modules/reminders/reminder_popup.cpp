// Today's reminder, shown once at start-up.
#include "components/numbered_list.h"
#include "modules/reminders/reminder_list.h"
#include "modules/reminders/reminders.h"
#include "platform/display/graphics.h"
#include "platform/runtime/clock.h"
#include "shell/settings.h"
#include "shell/shell_state.h"
#include "store/io_error.h"
#include "store/record_file.h"
#include "store/reminder_date.h"
#include "ui/input_event.h"
#include "ui/primitives.h"

namespace reminders {

namespace {
// Covers the whole screen with the patterned background and draws the title bar over a black
// shadow. It then draws the page of the reminder at currentEntry, beeps three times and waits for
// a key or a mouse click.
void ShowReminderPopup() {
  const shell::Settings& settings = shell::ConfigSettings;
  ui::FillPanel(0, 0, 640, 350, settings.backgroundPenColor, settings.backgroundColor,
                shell::livePattern);
  ui::FillPanel(235, 25, 418, 38, 0, 0, ui::kSolidFill);
  ui::FillPanel(230, 20, 410, 32, 0, 3, ui::kSolidFill);
  platform::SetColor(7);
  platform::OutTextXY(180, 326, "Press any key or click mouse button");
  platform::SetColor(0);
  platform::OutTextXY(230, 23, "    JUST A REMINDER");
  ReminderPageFrame();
  DrawReminderPage();
  for (int i = 0; i < 3; ++i) ui::Beep();
  ui::WaitForInput();
}
}  // namespace

// Steps currentEntry through the list's kListEntries records and stops at the first whose title
// date equals today's month and day. currentEntry stays on that record, so the popup draws it;
// with no match it ends at kListEntries and no popup is shown.
void StartupReminderCheck() {
  const platform::Date today = platform::GetDate();
  const store::MonthDay wanted = {today.month, today.day};
  store::PageFile.OpenFile(kReminderList.fileName);
  bool found = false;
  for (currentEntry = 0; currentEntry < components::kListEntries; ++currentEntry) {
    store::PageFile.ReadRecord(currentEntry);
    // A failed read leaves the previous record in the buffer; it must not be taken again.
    if (store::TakeIoError() != 0) continue;
    if (store::ReminderDate(store::CurrentPage.title.Text()) == wanted) {
      found = true;
      break;
    }
  }
  // The file is closed before the popup is drawn and waits for input.
  store::PageFile.CloseFile();
  if (found) ShowReminderPopup();
}

}  // namespace reminders
