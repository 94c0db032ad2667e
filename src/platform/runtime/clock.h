#pragma once
// The program's private date and the time of day. Setting the date never
// touches the machine's clock.
#include <optional>
#include <string_view>

namespace platform {

struct Date {
  int year = 1980;
  int month = 1;
  int day = 1;
  bool operator==(const Date&) const = default;
};

struct TimeOfDay {
  int hour = 0;
  int minute = 0;
  int second = 0;
  int hundredths = 0;
};

constexpr int kFirstYear = 1980;
constexpr int kLastYear = 2099;

bool IsValidDate(const Date& date);
int DaysInMonth(int year, int month);
// 0 = Sunday.
int DayOfWeek(const Date& date);

// Starts the clock: the date given, or the host's local date; the time given, or the host's.
void StartClock(std::optional<Date> date, std::optional<TimeOfDay> time);
Date GetDate();
// Refuses (false) an invalid date or a year outside 1980..2099.
bool SetDate(const Date& date);
TimeOfDay GetTime();

std::optional<Date> ParseDate(std::string_view text);       // YYYY-MM-DD
std::optional<TimeOfDay> ParseTime(std::string_view text);  // HH:MM

}  // namespace platform
