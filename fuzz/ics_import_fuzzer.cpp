// An iCalendar file from anywhere, through the content-line parser and libical, read into
// appointment pages and added to the calendar twice: every page fits the screen, and the second
// time every day has its page.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "exchange/ics_import.h"
#include "exchange/page_layout.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // Times with a zone are moved into the local one; the same zone everywhere repeats a run.
  ::setenv("TZ", "UTC", 1);
  ::tzset();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::vector<exchange::DayPage> days;
  std::vector<std::string> notes;
  exchange::InputError error;
  if (!exchange::ReadCalendarDays(text, {}, days, notes, error)) return 0;
  for (const exchange::DayPage& day : days) {
    if (day.rows.size() > exchange::kAppointmentLines) std::abort();
    for (const std::string& row : day.rows) {
      if (row.size() > exchange::kAppointmentLineLength) std::abort();
    }
  }
  std::vector<store::PageRecord> calendar(2);
  exchange::AddDayPages(calendar, days, notes);
  if (exchange::AddDayPages(calendar, days, notes).added != 0) std::abort();
  return 0;
}
