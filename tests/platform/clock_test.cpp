/*
 * Checks the program's own date and clock in a headless session. SetDate takes only real dates
 * from 1980 to 2099 and keeps the current date when it refuses one. Weekdays and month lengths
 * must be right, and --date and --time require their exact digit forms. The time of day must
 * advance with program delays rather than the wall clock.
 */
#include "platform/runtime/clock.h"

#include <gtest/gtest.h>

#include "platform/runtime/host.h"
#include "support/headless_session.h"

namespace {

using platform::Date;

TEST(PrivateDate, AcceptsOnlyRealDatesFrom1980To2099) {
  struct Case {
    Date date;
    bool valid;
  };
  const Case cases[] = {
      {{1980, 1, 1}, true},   {{2099, 12, 31}, true}, {{1979, 12, 31}, false},
      {{2100, 1, 1}, false},  {{1992, 2, 29}, true},  {{1993, 2, 29}, false},
      {{2000, 2, 29}, true},  {{1993, 4, 31}, false}, {{1993, 13, 1}, false},
      {{1993, 0, 10}, false}, {{1993, 1, 0}, false},  {{2096, 2, 29}, true},
  };
  testsupport::StartHeadless("");
  for (const Case& c : cases) {
    // Resets before each case so that a refused date can be checked against a known value.
    ASSERT_TRUE(platform::SetDate({1993, 3, 5}));
    EXPECT_EQ(platform::SetDate(c.date), c.valid)
        << c.date.year << "-" << c.date.month << "-" << c.date.day;
    Date expected = c.valid ? c.date : Date{1993, 3, 5};
    EXPECT_EQ(platform::GetDate(), expected);
  }
}

TEST(PrivateDate, WeekdaysAndMonthLengths) {
  // Days are counted from 0 for Sunday.
  EXPECT_EQ(platform::DayOfWeek({1993, 3, 5}), 5);  // Friday
  EXPECT_EQ(platform::DayOfWeek({2000, 1, 1}), 6);  // Saturday
  EXPECT_EQ(platform::DayOfWeek({2015, 2, 1}), 0);  // Sunday
  EXPECT_EQ(platform::DayOfWeek({1980, 1, 1}), 2);  // Tuesday
  EXPECT_EQ(platform::DaysInMonth(2000, 2), 29);
  EXPECT_EQ(platform::DaysInMonth(2015, 2), 28);
  EXPECT_EQ(platform::DaysInMonth(1993, 12), 31);
}

TEST(PrivateDate, CommandLineForms) {
  EXPECT_EQ(platform::ParseDate("2000-02-29"), (Date{2000, 2, 29}));
  EXPECT_FALSE(platform::ParseDate("1999-02-29"));
  EXPECT_FALSE(platform::ParseDate("1979-12-31"));
  // The month needs two digits, and likewise "9:00" is refused for its single hour digit. 24:00 is
  // out of range.
  EXPECT_FALSE(platform::ParseDate("2000-2-29"));
  auto time = platform::ParseTime("23:59");
  ASSERT_TRUE(time);
  EXPECT_EQ(time->hour, 23);
  EXPECT_EQ(time->minute, 59);
  EXPECT_FALSE(platform::ParseTime("24:00"));
  EXPECT_FALSE(platform::ParseTime("9:00"));
}

TEST(TimeOfDay, RunsWithProgramTime) {
  // Starts at 23:59:00; a 61000 ms delay adds 61 s and crosses midnight to 00:00:01.
  testsupport::StartHeadless("wait 90000\nkey a\n", {1993, 3, 5}, {23, 59, 0, 0});
  EXPECT_EQ(platform::GetTime().hour, 23);
  platform::Delay(61000);
  auto t = platform::GetTime();
  EXPECT_EQ(t.hour, 0);
  EXPECT_EQ(t.minute, 0);
  EXPECT_EQ(t.second, 1);
}

}  // namespace
