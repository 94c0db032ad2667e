#pragma once
// When a reminder falls: month and day as its title gives them.
#include <string_view>

namespace store {

struct MonthDay {
  int month = 0;
  int day = 0;
  bool operator==(const MonthDay&) const = default;
};

// "5/23 - DENTIST" gives 5 and 23, "12/3 - PAY RENT" 12 and 3. The "/" must be the second or
// third character; otherwise, or where a part is no number, that part reads as 0, which no
// date has.
MonthDay ReminderDate(std::string_view title);

}  // namespace store
