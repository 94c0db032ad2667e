/*
 * Copies an item with a conflict mark added to the text the user sees first, cut back to the
 * length that text may hold.
 */
#include "sync/conflict_copy.h"

#include "exchange/card_layout.h"
#include "exchange/record_items.h"

namespace syncing {

namespace {
constexpr const char* kMark = "[conflict] ";
constexpr const char* kPageMark = "[conflict copy]";

// The mark goes in front and the whole is cut at length, so a long text loses its end: with length
// 80, a 75-character text keeps 69 characters behind the 11-character mark.
std::string Marked(const std::string& text, size_t length) {
  return (kMark + text).substr(0, length);
}
}  // namespace

exchange::ItemText ConflictCopy(const exchange::ItemText& text) {
  using exchange::ItemKind;
  exchange::ItemText copy = text;
  switch (text.kind) {
    case ItemKind::kCard:
      // A card with no lines is copied unmarked.
      if (!copy.lines.empty()) copy.lines[0] = Marked(copy.lines[0], exchange::kCardLineLength);
      break;
    case ItemKind::kPage:
      copy.lines.insert(copy.lines.begin(), kPageMark);
      break;
    case ItemKind::kHour:
      copy.title = Marked(copy.title, exchange::kPlannerRowLength);
      break;
    case ItemKind::kReminder:
      // Only the description is marked, and the title is rebuilt with the item's day, so the date
      // keeps its place at the front.
      copy.title = exchange::ReminderTitle(
          text.day,
          Marked(exchange::ReminderDescription(text.title), exchange::kReminderDescriptionLength));
      break;
    case ItemKind::kTodo:
      copy.title = Marked(copy.title, exchange::kTodoSubjectLength);
      break;
  }
  return copy;
}

}  // namespace syncing
