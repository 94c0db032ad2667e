#pragma once
// A text looked for in everything the organiser holds, by the journal's Find rule.
#include <string>
#include <string_view>
#include <vector>

#include "exchange/card_layout.h"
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

struct SearchSources {
  const std::vector<store::PageRecord>& journal;
  const std::vector<store::PageRecord>& infobase;
  const std::vector<store::PageRecord>& note;
  const std::vector<store::PageRecord>& appointments;
  const std::vector<store::DayPlanRecord>& planner;
  const std::vector<store::PageRecord>& reminders;
  const std::vector<store::PageRecord>& todo;
  const std::vector<store::PhoneCard>& cards;
  exchange::BookKind kind = exchange::BookKind::kBusiness;
  int plannerStartHour = 6;
};

// Every line that holds text (code page 437), one hit per line, in the order of the places
// and then of the records. A hit in a page body may run on into the next row; it counts for
// the row it starts in.
std::vector<SearchHit> Search(const SearchSources& sources, std::string_view text);

}  // namespace query
