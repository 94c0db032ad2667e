/*
 * Keeps the program's own date and works out the time of day from the backend's millisecond clock.
 * A backend must be set before StartClock and GetTime run, since both read
 * ActiveBackend().NowMs(). StartClock fixes a start time and a start millisecond, and GetTime adds
 * the milliseconds since then to that start. The date is held apart and changes only through
 * SetDate, so it does not move on when the time wraps past midnight.
 */
#include "platform/runtime/clock.h"

#include <charconv>
#include <ctime>

#include "platform/runtime/backend.h"

namespace platform {

namespace {
Date currentDate;
TimeOfDay startTime;
uint64_t startMs = 0;

bool ParseInt(std::string_view text, int& value) {
  if (text.empty()) return false;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return ec == std::errc() && end == text.data() + text.size();
}
}  // namespace

int DaysInMonth(int year, int month) {
  static const int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12) return 0;
  // Gregorian rule: 2024 and 2000 are leap years, and 2100 is not.
  bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return kDays[month - 1] + (month == 2 && leap ? 1 : 0);
}

bool IsValidDate(const Date& date) {
  return date.year >= kFirstYear && date.year <= kLastYear && date.month >= 1 && date.month <= 12 &&
         date.day >= 1 && date.day <= DaysInMonth(date.year, date.month);
}

int DayOfWeek(const Date& date) {
  // Sakamoto's method.
  static const int kOffsets[12] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
  // January and February count in the year before, so a leap day falls at that year's end. For
  // 2024-01-01, y = 2023, giving (2023 + 505 - 20 + 5 + 0 + 1) % 7 = 1, a Monday.
  int y = date.year - (date.month < 3 ? 1 : 0);
  return (y + y / 4 - y / 100 + y / 400 + kOffsets[date.month - 1] + date.day) % 7;
}

void StartClock(std::optional<Date> date, std::optional<TimeOfDay> time) {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  ::localtime_r(&now, &local);
  Date hostDate{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
  // A host date outside 1980..2099 falls back to Date{}, which is 1980-01-01.
  currentDate = date.value_or(IsValidDate(hostDate) ? hostDate : Date{});
  // The host time starts on a whole second, with hundredths 0.
  startTime = time.value_or(TimeOfDay{local.tm_hour, local.tm_min, local.tm_sec, 0});
  startMs = ActiveBackend().NowMs();
}

Date GetDate() { return currentDate; }

bool SetDate(const Date& date) {
  if (!IsValidDate(date)) return false;
  currentDate = date;
  return true;
}

TimeOfDay GetTime() {
  uint64_t elapsed = ActiveBackend().NowMs() - startMs;
  uint64_t hundredths = elapsed / 10 +
                        ((startTime.hour * 60 + startTime.minute) * 60 + startTime.second) * 100 +
                        startTime.hundredths;
  // Wraps at midnight: a start of 23:59:59.50 plus 1000 ms gives 8639950 + 100 = 8640050
  // hundredths, which becomes 50 after the modulo, so 00:00:00.50.
  hundredths %= 24ull * 3600 * 100;
  TimeOfDay t;
  t.hundredths = static_cast<int>(hundredths % 100);
  uint64_t seconds = hundredths / 100;
  t.second = static_cast<int>(seconds % 60);
  t.minute = static_cast<int>(seconds / 60 % 60);
  t.hour = static_cast<int>(seconds / 3600);
  return t;
}

std::optional<Date> ParseDate(std::string_view text) {
  // The shape is checked first, so the substrings below are always in range.
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
  Date date;
  if (!ParseInt(text.substr(0, 4), date.year) || !ParseInt(text.substr(5, 2), date.month) ||
      !ParseInt(text.substr(8, 2), date.day) || !IsValidDate(date))
    return std::nullopt;
  return date;
}

std::optional<TimeOfDay> ParseTime(std::string_view text) {
  if (text.size() != 5 || text[2] != ':') return std::nullopt;
  TimeOfDay time;
  if (!ParseInt(text.substr(0, 2), time.hour) || !ParseInt(text.substr(3, 2), time.minute) ||
      time.hour > 23 || time.minute > 59)
    return std::nullopt;
  return time;
}

}  // namespace platform
