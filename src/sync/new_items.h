#pragma once
// Events and to-dos brought in by velmaro-import that no item of the data directory stands for
// yet, placed the way the sync places a new item.
#include <string>
#include <vector>

#include "exchange/ics_import.h"

namespace syncing {

struct NewItemCount {
  int pageEvents = 0;  // events put on appointment pages
  int hours = 0;
  int reminders = 0;
  int todos = 0;
  int present = 0;  // already there, not added again
};

// Each item in the first free place for it: events on a day's page behind the lines it holds
// (the day's events as one block, which needs one free row at least), planner hours in their
// row or, when that is taken, on the day's page, reminders and to-dos in the first free entry.
// An item whose text stands there already is not added again. What finds no room is named in a
// note. False with a message when the records cannot be read or written.
bool AddNewItems(const std::vector<exchange::ImportedItem>& items, NewItemCount& count,
                 std::vector<std::string>& notes, std::string& error);

}  // namespace syncing
