#pragma once
// Events of an iCalendar file as appointment pages.
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "exchange/content_lines.h"
#include "exchange/item_text.h"

namespace exchange {

struct ImportedItem {
  int line = 0;  // of its BEGIN
  ItemText text;
  // An event that became a planner hour, as its day's page takes it when the hour is taken.
  std::optional<ItemText> onPage;
};

// The events and to-dos of text whose UID is not among known (those update the items they name),
// each mapped as the sync maps it: to-dos as to-do items, yearly all-day events as reminders,
// timed events on the hour as planner hours, the others as lines of their day's page. An event
// over several days is on the page of each. In the order of their days, all-day events before
// timed ones, those by their time. What is left out is named in a note. False with the first
// error when text cannot be parsed.
bool ReadCalendarItems(std::string_view text, const std::set<std::string>& known,
                       int plannerStartHour, std::vector<ImportedItem>& items,
                       std::vector<std::string>& notes, InputError& error);

// The events and to-dos of text whose UID is among known, each mapped as the sync maps it.
std::vector<std::pair<std::string, ItemText>> KnownCalendarItems(std::string_view text,
                                                                 const std::set<std::string>& known,
                                                                 int plannerStartHour,
                                                                 std::vector<std::string>& notes);

}  // namespace exchange
