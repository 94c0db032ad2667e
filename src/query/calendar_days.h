#pragma once
// Days and hours of the calendar, counted as the queries and the notifier need them.
#include <string>
#include <string_view>

#include "platform/runtime/clock.h"

namespace query {

// The day n days after date (before it for a negative n).
platform::Date AddDays(const platform::Date& date, int n);
// Days from a to b: negative when b lies before a.
int DaysBetween(const platform::Date& a, const platform::Date& b);
// "2024-02-29".
std::string IsoDate(const platform::Date& date);
// "Thursday".
std::string_view WeekdayName(const platform::Date& date);

// A moment of local time, to the second.
struct LocalTime {
  platform::Date date;
  int secondOfDay = 0;  // 0 to 86399

  bool operator==(const LocalTime&) const = default;
  auto operator<=>(const LocalTime& other) const {
    if (const int days = DaysBetween(other.date, date); days != 0) return days <=> 0;
    return secondOfDay <=> other.secondOfDay;
  }
};

// The moment hour:00 of date, an hour of 24 or more falling on the days after.
LocalTime HourOf(const platform::Date& date, int hour);
// The moment seconds after time (before it when negative).
LocalTime AddSeconds(const LocalTime& time, long long seconds);
// Seconds from a to b.
long long SecondsBetween(const LocalTime& a, const LocalTime& b);
// "2024-02-29T09:00".
std::string IsoMinute(const LocalTime& time);
// The host's local date and time now.
LocalTime HostNow();

}  // namespace query
