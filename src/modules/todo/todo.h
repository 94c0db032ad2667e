#pragma once
// The fifteen to-do items in "HTODO.DAT".

namespace todo {

// The selected item, 0..14.
extern int currentEntry;

void TodoLoop();

void TodoListScreen();
void TodoPageFrame();
void DrawTodoPage();
// Edits the subject where it stands, then the text; stores the item.
void EditTodo();

void ResetTodoState();

}  // namespace todo
