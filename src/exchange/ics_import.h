#pragma once
// Events of an iCalendar file as appointment pages.
#include <string>
#include <string_view>
#include <vector>

#include "exchange/content_lines.h"
#include "platform/runtime/clock.h"
#include "store/records.h"

namespace exchange {

struct DayPage {
  platform::Date day;
  int line = 0;                   // of the day's first event
  std::vector<std::string> rows;  // code page 437, rows of the appointment page
};

// The single-day events of text grouped by day, each day's events on one page: all-day events
// first, then timed ones by their time ("2:30 PM" before the summary), the summary and the
// description, cut to the page. Repeating, cancelled and undated events and days the calendar
// cannot show are left out with a note. False with the first error when text cannot be parsed.
bool ReadCalendarDays(std::string_view text, std::vector<DayPage>& days,
                      std::vector<std::string>& notes, InputError& error);

struct PageCount {
  int added = 0;
  int skipped = 0;  // days that had a page already
};

// A page for each day that has none, in the highest-numbered free record or behind the last,
// the way the calendar adds one; a day that has a page keeps it, with a note.
PageCount AddDayPages(std::vector<store::PageRecord>& records, const std::vector<DayPage>& days,
                      std::vector<std::string>& notes);

}  // namespace exchange
