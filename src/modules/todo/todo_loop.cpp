/*
 * Gives the shared numbered list the to-do settings for "HTODO.DAT" and passes the list screen,
 * the frame and the page drawing to it. EditTodo is the list's edit hook: it rereads the selected
 * item and lets its subject be edited, starting from the stored text. It then edits the page text
 * and writes the item back.
 */
#include "components/numbered_list.h"
#include "editing/line_input.h"
#include "editing/page_editor.h"
#include "modules/todo/todo.h"
#include "store/record_file.h"
#include "ui/input_event.h"

namespace todo {

int currentEntry = 0;

namespace {
using components::ListRow;

const components::NumberedList kTodoList = {
    .fileName = "HTODO.DAT",
    .screenTitle = "    TODO LIST",
    .bandColor = 1,
    .titleFieldRight = 450,
    .shadowBottom = 310,
    .pageHeader = "SUBJECT                                           UPDATE ?",
    .viewOnAnyButton = true,
    .deletedTitle = "",
    .helpPage = 7,
    .clearKeyAfterMove = true,
    .recountAfterHelp = false,
    .rows = {ListRow::kLeave, ListRow::kDown, ListRow::kUp, ListRow::kView, ListRow::kMove,
             ListRow::kDelete, ListRow::kHelp, ListRow::kLeave},
    .currentEntry = &currentEntry,
    .editEntry = EditTodo,
};
}  // namespace

void TodoLoop() { components::RunNumberedList(kTodoList); }

void TodoListScreen() { components::ListScreen(kTodoList); }

void TodoPageFrame() { components::EntryPageFrame(kTodoList); }

void DrawTodoPage() { components::DrawEntryPage(kTodoList); }

void EditTodo() {
  store::PageFile.OpenFile(kTodoList.fileName);
  store::PageFile.ReadRecord(currentEntry);
  store::PageFile.CloseFile();
  DrawTodoPage();
  // Unlike a reminder's title, the subject starts from its stored text rather than empty.
  editing::LineInput(19, 52, 36, store::CurrentPage.title.Text());
  store::CurrentPage.title.Assign(editing::EntryText.Text());
  editing::EditPage(8, 6, 55, 17, 0);
  components::WriteEntry(kTodoList);
  // Clears the key that ended the editor, so that it is not left in ui::InputEvent.
  ui::InputEvent.keyChar = 0;
  ui::InputEvent.extCode = 0;
}

void ResetTodoState() { currentEntry = 0; }

}  // namespace todo
