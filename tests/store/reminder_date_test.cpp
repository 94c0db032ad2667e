#include "store/reminder_date.h"

#include <gtest/gtest.h>

#include "store/decimal_text.h"

namespace {

using store::MonthDay;
using store::ReadDecimal;
using store::ReminderDate;

TEST(ReminderDate, ReadsMonthAndDayAroundTheSlash) {
  struct Case {
    const char* title;
    MonthDay date;
  };
  const Case cases[] = {
      {"5/23 - DENTIST", {5, 23}},
      {"12/3 - PAY RENT", {12, 3}},
      {"05/03 - X", {5, 3}},
      {"5/3 - X", {5, 3}},
      {"5/3", {5, 3}},
      {"12/31", {12, 31}},
      {" 5/ 3 - X", {5, 3}},
      // The day is at most two characters: the third belongs to the description.
      {"1/234", {1, 23}},
      // A slash at both places: the two-character month wins and reads as no number.
      {"1//5", {0, 5}},
      {"/5/23", {0, 23}},
      // No slash at the second or third character.
      {"", {0, 0}},
      {"                              ", {0, 0}},
      {"  5/23", {0, 0}},
      {"5-23 - X", {0, 0}},
      {"DENTIST 5/23", {0, 0}},
      // Parts that are no numbers read as 0.
      {"x/23 - X", {0, 23}},
      {"5/ab", {5, 0}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ReminderDate(c.title), c.date) << '"' << c.title << '"';
  }
}

TEST(ReadDecimal, TakesSpacesAroundOneSignedNumber) {
  struct Case {
    const char* text;
    std::optional<int64_t> value;
  };
  const Case cases[] = {
      {"7", 7},
      {"  7  ", 7},
      {"007", 7},
      {"+7", 7},
      {"-3", -3},
      {"65537", 65537},
      {"", std::nullopt},
      {"   ", std::nullopt},
      {"seven", std::nullopt},
      {"7a", std::nullopt},
      {"7 7", std::nullopt},
      {"-", std::nullopt},
      {"1.5", std::nullopt},
      // A long row of digits stays a large number instead of overflowing.
      {"99999999999999999999999999999999999999", 1'000'000'000'000'000'000},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ReadDecimal(c.text), c.value) << '"' << c.text << '"';
  }
}

}  // namespace
