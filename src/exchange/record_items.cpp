/*
 * Converts between stored records and ItemText: cards field by field, and note-style pages as a
 * title plus 54-character rows. A reminder carries its month and day in its title. Deleting clears
 * a record, and a reminder keeps 30 blanks as its title.
 */
#include "exchange/record_items.h"

#include <algorithm>
#include <cstring>

#include "exchange/page_layout.h"
#include "exchange/text_lines.h"
#include "store/card_text.h"
#include "store/reminder_date.h"
#include "store/short_string.h"

namespace exchange {

namespace {
// The reminder list marks a deleted entry with 30 blanks.
constexpr size_t kDeletedReminderBlanks = 30;
}  // namespace

ItemText CardItem(const store::PhoneCard& card) {
  ItemText item;
  item.kind = ItemKind::kCard;
  for (auto field : store::CardFields(card)) item.lines.push_back(store::ShortStringText(field));
  return item;
}

void StoreCard(store::PhoneCard& card, const ItemText& item) {
  const auto fields = store::CardFields(card);
  for (size_t n = 0; n < fields.size(); ++n) {
    // Fields beyond the item's lines are set to empty text, so an item with fewer lines blanks the
    // rest of the card.
    store::SetCardField(fields[n], n < item.lines.size() ? item.lines[n] : "");
  }
}

ItemText EntryItem(ItemKind kind, const store::PageRecord& page) {
  ItemText item;
  item.kind = kind;
  item.title = page.title.Text();
  item.lines = PageRows(page, kBookLineLength);
  if (kind == ItemKind::kReminder) {
    const store::MonthDay when = store::ReminderDate(item.title);
    // The year is fixed at 1980; only the month and day come from the title.
    item.day = {1980, when.month, when.day};
  }
  return item;
}

bool IsBlankEntry(const store::PageRecord& page) {
  return Trim(page.title.Text()).empty() && PageRows(page, kBookLineLength).empty();
}

void StoreEntry(store::PageRecord& page, const ItemText& item) {
  std::memset(&page, 0, sizeof page);
  page.title.Assign(item.title);
  // Rows past the 18th and characters past the 54th of a row are left out; the result of FillBody
  // is not used here.
  FillBody(page, item.lines, kBookLineLength, kBookLines);
}

void DeleteEntry(ItemKind kind, store::PageRecord& page) {
  std::memset(&page, 0, sizeof page);
  if (kind == ItemKind::kReminder) page.title.Assign(std::string(kDeletedReminderBlanks, ' '));
}

std::string ReminderTitle(const platform::Date& day, const std::string& description) {
  return std::to_string(day.month) + "/" + std::to_string(day.day) + " - " + description;
}

std::string ReminderDescription(const std::string& title) {
  // For example, "3/14 - Pi day" gives "Pi day"; a title without " - " is trimmed whole.
  const size_t dash = title.find(" - ");
  return Trim(dash == std::string::npos ? title : title.substr(dash + 3));
}

}  // namespace exchange
