/*
 * Date arithmetic on std::chrono day counts: a Date becomes sys_days, moves by whole days and
 * comes back. LocalTime moves carry seconds into days by division rounding down. The file also
 * formats ISO dates and minutes and reads the host's local clock.
 */
#include "query/calendar_days.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <ctime>

namespace query {

namespace {
constexpr long long kSecondsPerDay = 24 * 60 * 60;

std::chrono::sys_days DayNumber(const platform::Date& date) {
  // year_month_day converts implicitly to sys_days, a plain day count, so carries across months
  // and leap years become ordinary addition.
  return std::chrono::year_month_day{std::chrono::year{date.year},
                                     std::chrono::month{static_cast<unsigned>(date.month)},
                                     std::chrono::day{static_cast<unsigned>(date.day)}};
}

platform::Date DateOf(std::chrono::sys_days day) {
  const std::chrono::year_month_day ymd{day};
  return {static_cast<int>(ymd.year()), static_cast<int>(static_cast<unsigned>(ymd.month())),
          static_cast<int>(static_cast<unsigned>(ymd.day()))};
}

// Division rounding down, so that a moment before midnight belongs to the day before.
long long FloorDivide(long long a, long long b) { return a / b - (a % b < 0 ? 1 : 0); }
}  // namespace

platform::Date AddDays(const platform::Date& date, int n) {
  return DateOf(DayNumber(date) + std::chrono::days{n});
}

int DaysBetween(const platform::Date& a, const platform::Date& b) {
  return static_cast<int>((DayNumber(b) - DayNumber(a)).count());
}

std::string IsoDate(const platform::Date& date) {
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.year, date.month, date.day);
  return text;
}

std::string_view WeekdayName(const platform::Date& date) {
  static constexpr std::array<std::string_view, 7> kNames = {
      "Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
  // kNames begins with Sunday, so DayOfWeek must give 0 for Sunday through 6 for Saturday.
  return kNames[platform::DayOfWeek(date)];
}

LocalTime HourOf(const platform::Date& date, int hour) {
  // Example: hour 25 of a date is 01:00 on the next day.
  return AddSeconds({date, 0}, hour * 3600LL);
}

LocalTime AddSeconds(const LocalTime& time, long long seconds) {
  const long long total = time.secondOfDay + seconds;
  // Example: 23:00 (82800) plus 7200 is 90000, which is one day and 3600. Midnight minus 1 gives
  // -1, floored to day -1 and second 86399, where plain division would give day 0 and a negative
  // second.
  const long long days = FloorDivide(total, kSecondsPerDay);
  return {AddDays(time.date, static_cast<int>(days)),
          static_cast<int>(total - days * kSecondsPerDay)};
}

long long SecondsBetween(const LocalTime& a, const LocalTime& b) {
  return DaysBetween(a.date, b.date) * kSecondsPerDay + b.secondOfDay - a.secondOfDay;
}

std::string IsoMinute(const LocalTime& time) {
  char text[16];
  // Seconds are dropped, so 32400 through 32459 all read "T09:00".
  std::snprintf(text, sizeof text, "T%02d:%02d", time.secondOfDay / 3600,
                time.secondOfDay / 60 % 60);
  return IsoDate(time.date) + text;
}

LocalTime HostNow() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  ::localtime_r(&now, &local);
  // tm_sec can be 60 in a leap second; clamping it to 59 keeps secondOfDay within the day.
  return {{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday},
          (local.tm_hour * 60 + local.tm_min) * 60 + std::min(local.tm_sec, 59)};
}

}  // namespace query
