// Entry points of modules that are not built yet. Each returns at once; a module that lands
// removes its line here.
#include "modules/calculator/calculator.h"
#include "modules/calendar/calendar_loop.h"
#include "modules/journal/journal_loop.h"
#include "modules/notes/note_screen.h"
#include "modules/phonebook/phone_book_loop.h"
#include "modules/planner/daily_planner.h"
#include "modules/reminders/reminder_loop.h"
#include "modules/todo/todo_loop.h"
#include "shell/backup.h"

