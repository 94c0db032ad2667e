#pragma once
// A text looked for in everything the organiser holds, by the journal's Find rule.
#include <string>
#include <string_view>
#include <vector>

#include "exchange/tool_setup.h"
#include "store/records.h"

namespace query {

enum class Place { kJournal, kInfobase, kNote, kAppointments, kPlanner, kReminders, kTodo, kPhone };

// "journal", "infobase", "note", "appointments", "planner", "reminders", "todo", "phone".
std::string_view PlaceName(Place place);

struct SearchHit {
  Place place = Place::kJournal;
  int number = 0;     // the page, entry or card, from 1
  std::string day;    // appointments, planner: "2024-02-29", or the stored key when it names no day
  int line = 0;       // the page's row from 1 (0: an entry's title); the planner's row or the
                      // card's field from 1
  std::string label;  // planner: "9:00 AM"; phone: the field's label ("PHONE", "NOTES")
  std::string text;   // the line that holds the hit, UTF-8
};

// Every line of the data files that holds text (code page 437), one hit per line, in the order
// of the places and then of the records, read a file at a time without keeping the records. A
// hit in a page body may run on into the next row; it counts for the row it starts in. A file
// that cannot be read is named in notes and adds no hit.
std::vector<SearchHit> Search(std::string_view text, const exchange::DataSettings& settings,
                              std::vector<std::string>& notes);

}  // namespace query
