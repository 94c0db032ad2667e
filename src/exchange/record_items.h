#pragma once
// Items read from records and written into them, field by field as the screens keep them.
#include <cstddef>
#include <string>

#include "exchange/item_text.h"
#include "store/records.h"

namespace exchange {

// What the screens let the user type, and so what an item brought in is cut to.
inline constexpr size_t kPlannerRowLength = 61;
inline constexpr size_t kTodoSubjectLength = 36;
inline constexpr size_t kReminderDescriptionLength = 36;
// Items 1 to 15 of the to-do list and the reminders; the files' last record is never shown.
inline constexpr size_t kListEntries = 15;
inline constexpr int kPlannerRows = 17;

ItemText CardItem(const store::PhoneCard& card);
// The card's sixteen fields from item, the bytes behind each text cleared.
void StoreCard(store::PhoneCard& card, const ItemText& item);

// A reminder or to-do entry; blank (never used or deleted) when title and body are empty.
ItemText EntryItem(ItemKind kind, const store::PageRecord& page);
bool IsBlankEntry(const store::PageRecord& page);
void StoreEntry(store::PageRecord& page, const ItemText& item);
// An entry deleted the way its list deletes one.
void DeleteEntry(ItemKind kind, store::PageRecord& page);

// "5/23 - DENTIST": the title the reminder screen builds from month, day and description.
std::string ReminderTitle(const platform::Date& day, const std::string& description);
// What the reminder is about: its title after the date.
std::string ReminderDescription(const std::string& title);

}  // namespace exchange
