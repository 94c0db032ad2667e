// An iCalendar file from anywhere, through the content-line parser and libical, read into the
// items the calendar keeps: every page's text and every planner hour fits the screen.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "exchange/ics_import.h"
#include "exchange/page_layout.h"
#include "exchange/record_items.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // Times with a zone are moved into the local one; the same zone everywhere repeats a run.
  ::setenv("TZ", "UTC", 1);
  ::tzset();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string file(reinterpret_cast<const char*>(data), size);
  std::vector<exchange::ImportedItem> items;
  std::vector<std::string> notes;
  exchange::InputError error;
  if (!exchange::ReadCalendarItems(file, {}, 6, items, notes, error)) return 0;
  for (const exchange::ImportedItem& item : items) {
    for (const exchange::ItemText& text : {item.text, item.onPage.value_or(item.text)}) {
      if (text.kind == exchange::ItemKind::kHour &&
          (text.title.size() > exchange::kPlannerRowLength || text.hour < 6 || text.hour > 22)) {
        std::abort();
      }
      if (text.kind == exchange::ItemKind::kPage &&
          text.lines.size() > exchange::kAppointmentLines) {
        std::abort();
      }
      for (const std::string& row : text.lines) {
        if (text.kind == exchange::ItemKind::kPage &&
            row.size() > exchange::kAppointmentLineLength) {
          std::abort();
        }
      }
    }
  }
  return 0;
}
