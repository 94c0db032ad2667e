// When the notifier speaks: today's reminders, and a planner hour from its notice time until it
// begins, each once.
#include "notify/due_notices.h"

#include <gtest/gtest.h>

namespace {

using notify::DueNotices;
using query::LocalTime;

// Builds one planner day. The key is stored as given, text goes into the listed rows, and every
// other row stays zero-filled.
store::DayPlanRecord Plan(std::string_view key, std::vector<std::pair<int, std::string>> rows) {
  store::DayPlanRecord plan{};
  plan.dateKey.Assign(key);
  for (const auto& [row, text] : rows) plan.planLines[row].Assign(text);
  return plan;
}

// Sets only the title, which the notices use as their summary.
store::PageRecord Reminder(std::string_view title) {
  store::PageRecord page{};
  page.title.Assign(title);
  return page;
}

// Counts seconds from midnight. For example, 8:49:59 gives (8*60+49)*60+59 = 31799.
LocalTime At(platform::Date date, int hour, int minute, int second = 0) {
  return {date, (hour * 60 + minute) * 60 + second};
}

constexpr platform::Date kFeb27{2024, 2, 27};
constexpr platform::Date kFeb28{2024, 2, 28};
constexpr platform::Date kFeb29{2024, 2, 29};

// leadMinutes is how far ahead of its hour a planner row is announced. The summaries are expected
// in this order, and next is the moment the schedule asks to be evaluated again.
struct DueCase {
  const char* what;
  int startHour;
  LocalTime now;
  int leadMinutes;
  std::vector<std::string> summaries;
  LocalTime next;
};

TEST(DueNotices, RemindersOfTheDayAndHoursFromTheirNoticeTime) {
  // "XXX" is no date and must give no notices. With a start hour of 6, row 0 is 6:00 AM and row 3
  // is 9:00 AM.
  const std::vector<store::DayPlanRecord> planner = {
      Plan("XXX", {}),
      Plan("2/28/24", {{0, "Standup"}, {3, "Review"}}),
      // From a start hour of 14, row 10 is midnight, on the next day.
      Plan("2/27/24", {{10, "Late call"}}),
  };
  const std::vector<store::PageRecord> reminders = {Reminder("2/28 - PAY RENT"),
                                                    Reminder("2/29 - LEAP DAY")};
  // Left empty, so only planner hours and reminders can fall due.
  const std::vector<store::PageRecord> appointments;
  // For example, with a 10-minute lead, 9:00 is announced from 8:50. Before that, next is 8:50;
  // once 8:50 passes, next moves to the following midnight. A 240-minute lead reaches back to
  // 5:00, so 5:30 covers both 6:00 and 9:00.
  const DueCase cases[] = {
      {"before the notice time",
       6,
       At(kFeb28, 8, 49, 59),
       10,
       {"2/28 - PAY RENT"},
       At(kFeb28, 8, 50)},
      {"at the notice time",
       6,
       At(kFeb28, 8, 50),
       10,
       {"2/28 - PAY RENT", "9:00 AM"},
       At(kFeb29, 0, 0)},
      {"started late, before the hour",
       6,
       At(kFeb28, 8, 59, 59),
       10,
       {"2/28 - PAY RENT", "9:00 AM"},
       At(kFeb29, 0, 0)},
      {"once the hour has begun", 6, At(kFeb28, 9, 0), 10, {"2/28 - PAY RENT"}, At(kFeb29, 0, 0)},
      {"a long lead reaches two hours",
       6,
       At(kFeb28, 5, 30),
       240,
       {"2/28 - PAY RENT", "6:00 AM", "9:00 AM"},
       At(kFeb29, 0, 0)},
      {"the leap day's reminder",
       6,
       At(kFeb29, 7, 0),
       10,
       {"2/29 - LEAP DAY"},
       At({2024, 3, 1}, 0, 0)},
      {"an hour past midnight, announced the evening before",
       14,
       At(kFeb27, 23, 55),
       10,
       {"24:00 AM"},
       At(kFeb28, 0, 0)},
      {"lead 0: the moment the hour begins",
       6,
       At(kFeb28, 6, 0),
       0,
       {"2/28 - PAY RENT", "6:00 AM"},
       At(kFeb28, 9, 0)},
  };
  for (const DueCase& c : cases) {
    SCOPED_TRACE(c.what);
    const notify::Schedule schedule =
        DueNotices({planner, appointments, reminders, c.startHour}, c.now, c.leadMinutes, {});
    std::vector<std::string> summaries;
    for (const notify::Notice& notice : schedule.due) summaries.push_back(notice.summary);
    EXPECT_EQ(summaries, c.summaries);
    EXPECT_EQ(query::IsoMinute(schedule.next), query::IsoMinute(c.next));
  }
}

// The sent map records which notices were already given. A notice whose key is in it is not
// repeated, but editing the hour's text makes it due again.
TEST(DueNotices, EachNoticeOnceUntilItsTextChanges) {
  std::vector<store::DayPlanRecord> planner = {Plan("2/28/24", {{3, "Review"}})};
  const std::vector<store::PageRecord> reminders = {Reminder("2/28 - PAY RENT")};
  const std::vector<store::PageRecord> appointments;
  const LocalTime now = At(kFeb28, 8, 55);
  std::map<std::string, platform::Date> sent;
  const notify::Schedule first = DueNotices({planner, appointments, reminders, 6}, now, 10, sent);
  ASSERT_EQ(first.due.size(), 2U);
  // Recording each notice's key with today's date is what marks it as sent.
  for (const notify::Notice& notice : first.due) sent[notice.key] = now.date;
  EXPECT_TRUE(DueNotices({planner, appointments, reminders, 6}, now, 10, sent).due.empty());

  planner[0].planLines[3].Assign("Review, room 4");
  const notify::Schedule changed = DueNotices({planner, appointments, reminders, 6}, now, 10, sent);
  ASSERT_EQ(changed.due.size(), 1U);
  EXPECT_EQ(changed.due[0].summary, "9:00 AM");
  EXPECT_EQ(changed.due[0].body, "Review, room 4");
}

}  // namespace
