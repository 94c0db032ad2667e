#pragma once
// The to-do list's items that hold something.
#include <string>
#include <vector>

#include "store/records.h"

namespace query {

struct TodoItem {
  int number = 0;                  // 1 to 15
  std::string subject;             // UTF-8, without trailing blanks
  std::vector<std::string> lines;  // the item's page
};

// Items 1 to 15 that have a subject or text, in their order.
std::vector<TodoItem> TodoItems(const std::vector<store::PageRecord>& todo);

}  // namespace query
