/*
 * Fills the shared numbered list with the reminder settings for "HREMIND.DAT" and routes the list
 * screen, the page frame and the page drawing through it. EditReminder is the list's edit hook: it
 * rereads the selected record and asks for the month, day and description in a box over the page.
 * It joins them into the title, then edits the page text and writes the entry back. currentEntry
 * is the index the list works on, reached through the list's currentEntry pointer.
 */
#include <string>

#include "components/numbered_list.h"
#include "editing/line_input.h"
#include "editing/page_editor.h"
#include "modules/reminders/reminder_list.h"
#include "modules/reminders/reminders.h"
#include "platform/display/graphics.h"
#include "shell/settings.h"
#include "store/record_file.h"
#include "ui/input_event.h"
#include "ui/primitives.h"

namespace reminders {

using components::ListRow;

// Reached by the list through kReminderList.currentEntry and set back to 0 by ResetReminderState.
int currentEntry = 0;

const components::NumberedList kReminderList = {
    .fileName = "HREMIND.DAT",
    .screenTitle = "    REMINDER",
    .bandColor = 4,
    .titleFieldRight = 480,
    .shadowBottom = 312,
    .pageHeader = "  DATE                                               UPDATE ?",
    .viewOnAnyButton = false,
    .deletedTitle = "                              ",
    .helpPage = 8,
    .clearKeyAfterMove = false,
    .recountAfterHelp = true,
    .rows = {ListRow::kLeave, ListRow::kMove, ListRow::kDelete, ListRow::kDown, ListRow::kUp,
             ListRow::kView, ListRow::kHelp, ListRow::kLeave},
    .currentEntry = &currentEntry,
    .editEntry = EditReminder,
};

namespace {
// The column, y and most characters that AskField passes to LineInput, in that order.
struct DateField {
  uint16_t column;
  uint16_t y;
  uint16_t maxLength;
};

constexpr DateField kMonthField = {19, 104, 3};
constexpr DateField kDayField = {19, 117, 3};
constexpr DateField kDescriptionField = {26, 130, 36};

// Every field starts empty; whatever key ends it, ESC too, keeps what was typed.
std::string AskField(const DateField& field) {
  // The answer is copied out of editing::EntryText into a std::string before the next field's
  // input replaces it.
  store::CurrentPage.title.Assign("");
  editing::LineInput(field.column, field.y, field.maxLength, "");
  return editing::EntryText.Text();
}

// The black panel and the colour-1 panel, each offset by 2 pixels, frame the page-coloured box.
// The labels sit at about the y of their fields: MONTH and the month field at 104, DESCRIPTION and
// its field at 130.
void DrawInputBox() {
  const shell::Settings& settings = shell::ConfigSettings;
  ui::FillPanel(88, 88, 552, 157, 0, 0, ui::kSolidFill);
  ui::FillPanel(90, 90, 550, 155, 0, 1, ui::kSolidFill);
  ui::FillPanel(92, 92, 549, 153, settings.pageTextColor, settings.pageColor, ui::kSolidFill);
  platform::SetColor(0);
  platform::OutTextXY(105, 104, "MONTH");
  platform::OutTextXY(105, 118, "DAY");
  platform::OutTextXY(105, 130, "DESCRIPTION");
}
}  // namespace

void ReminderLoop() { components::RunNumberedList(kReminderList); }

void ReminderListScreen() { components::ListScreen(kReminderList); }

void ReminderPageFrame() { components::EntryPageFrame(kReminderList); }

void DrawReminderPage() { components::DrawEntryPage(kReminderList); }

void EditReminder() {
  store::PageFile.OpenFile(kReminderList.fileName);
  // Reading the record first keeps the stored page text for the editor; only the title is asked
  // for anew.
  store::PageFile.ReadRecord(currentEntry);
  store::PageFile.CloseFile();
  DrawReminderPage();
  DrawInputBox();
  const std::string month = AskField(kMonthField);
  const std::string day = AskField(kDayField);
  const std::string description = AskField(kDescriptionField);
  // For example, "3", "14" and "Dentist" give the title "3/14 - Dentist".
  store::CurrentPage.title.Assign(month + "/" + day + " - " + description);

  ReminderPageFrame();
  platform::OutTextXY(152, 52, store::CurrentPage.title.Text());
  components::DrawEntryBody(0, true);
  editing::EditPage(8, 6, 55, 17, 0);
  components::WriteEntry(kReminderList);
  // The key that ended the editor is cleared, so that it is not left in ui::InputEvent.
  ui::InputEvent.keyChar = 0;
  ui::InputEvent.extCode = 0;
}

void ResetReminderState() { currentEntry = 0; }

}  // namespace reminders
