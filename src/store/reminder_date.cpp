/*
 * Reads a reminder's month and day from the digits on either side of a slash near the start of its
 * title.
 */
#include "store/reminder_date.h"

#include "store/decimal_text.h"

namespace store {

namespace {
// A part that is no number reads as 0.
int ReadPart(std::string_view text) { return static_cast<int>(ReadDecimal(text).value_or(0)); }
}  // namespace

MonthDay ReminderDate(std::string_view title) {
  const std::string_view head = title.substr(0, 5);
  // Where both could hold ("1//..."), the two-digit month wins.
  size_t slash = 0;
  if (head.size() > 1 && head[1] == '/') slash = 1;
  if (head.size() > 2 && head[2] == '/') slash = 2;
  if (slash == 0) return {};
  // "5/23 - DENTIST" has head "5/23 ", slash 1, month "5" and day "23".
  return {ReadPart(head.substr(0, slash)), ReadPart(head.substr(slash + 1, 2))};
}

}  // namespace store
