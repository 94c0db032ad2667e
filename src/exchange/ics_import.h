#pragma once
// Events of an iCalendar file as appointment pages.
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "exchange/content_lines.h"
#include "exchange/item_text.h"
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
// cannot show are left out with a note, and so are the events whose UID is among known (they
// update the items they name). False with the first error when text cannot be parsed.
bool ReadCalendarDays(std::string_view text, const std::set<std::string>& known,
                      std::vector<DayPage>& days, std::vector<std::string>& notes,
                      InputError& error);

// The events and to-dos of text whose UID is among known, each mapped as the sync maps it.
std::vector<std::pair<std::string, ItemText>> KnownCalendarItems(std::string_view text,
                                                                 const std::set<std::string>& known,
                                                                 int plannerStartHour,
                                                                 std::vector<std::string>& notes);

struct PageCount {
  int added = 0;
  int skipped = 0;  // days that had a page already
};

// A page for each day that has none, in the highest-numbered free record or behind the last,
// the way the calendar adds one; a day that has a page keeps it, with a note.
PageCount AddDayPages(std::vector<store::PageRecord>& records, const std::vector<DayPage>& days,
                      std::vector<std::string>& notes);

}  // namespace exchange
