#pragma once
// One thing a calendar or address book program holds apart, as the record files hold it: a card,
// an appointment page (or the part of one that an event fills), a planner hour, a reminder, a
// to-do item. Sync, export and import compare and move items in this form.
#include <string>
#include <vector>

#include "platform/runtime/clock.h"

namespace exchange {

enum class ItemKind { kCard = 0, kPage = 1, kHour = 2, kReminder = 3, kTodo = 4 };

// Text in code page 437, already cut to what the records and screens hold.
struct ItemText {
  ItemKind kind = ItemKind::kPage;
  platform::Date day;              // page, hour: the day; reminder: its month and day
  int hour = 0;                    // hour: the hour of the day
  std::string title;               // hour: the row; reminder, to-do: the title as stored
  std::vector<std::string> lines;  // card: the sixteen fields; others: the rows of the page

  bool operator==(const ItemText&) const = default;
};

// Whether the kind goes to the address book (the others go to the calendar).
bool IsContact(ItemKind kind);

// A short hash of the item's content, the same on every run and machine.
std::string ContentHash(const ItemText& item);
// The same hash of any bytes, for the files of a vdir.
std::string BytesHash(std::string_view bytes);

}  // namespace exchange
