/*
 * Turns the to-do records into items. Only the first kListEntries records count, and blank entries
 * are skipped. Each item keeps its 1-based position, so the numbers can have gaps.
 */
#include "query/todo_items.h"

#include <algorithm>

#include "exchange/page_layout.h"
#include "exchange/record_items.h"
#include "exchange/text_lines.h"
#include "platform/text/text_encoding.h"

namespace query {

std::vector<TodoItem> TodoItems(const std::vector<store::PageRecord>& todo) {
  std::vector<TodoItem> items;
  const size_t entries = std::min(todo.size(), exchange::kListEntries);
  for (size_t n = 0; n < entries; ++n) {
    if (exchange::IsBlankEntry(todo[n])) continue;
    items.push_back({static_cast<int>(n + 1),
                     platform::DecodeCp437(exchange::TrimRight(todo[n].title.Text())),
                     exchange::PageLines(todo[n], exchange::kBookLineLength)});
  }
  return items;
}

}  // namespace query
