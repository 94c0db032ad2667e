/*
 * Helpers for mapping calendar components: a 12-hour time text, a zoned start moved to the
 * process's local time, an event's lines from its summary, location and description, and a check
 * that a start names a real day and time.
 */
#include "exchange/event_text.h"

#include <algorithm>
#include <ctime>

#include "exchange/text_lines.h"
#include "platform/runtime/clock.h"

namespace exchange {

std::string TimeText(int hour, int minute) {
  // Hour 0 gives "12:00 AM", hour 12 gives "12:xx PM", and 13:05 gives "1:05 PM".
  const int shown = hour % 12 == 0 ? 12 : hour % 12;
  return std::to_string(shown) + ":" + (minute < 10 ? "0" : "") + std::to_string(minute) +
         (hour < 12 ? " AM" : " PM");
}

icaltimetype LocalStart(icaltimetype start) {
  // Whole days and times without a zone come back unchanged, as they do when localtime fails.
  if (start.is_date || start.zone == nullptr) return start;
  const std::time_t moment = icaltime_as_timet_with_zone(start, start.zone);
  const std::tm* local = std::localtime(&moment);
  if (local == nullptr) return start;
  // Built on a null time, so seconds are 0 and the result has no zone.
  icaltimetype result = icaltime_null_time();
  result.year = local->tm_year + 1900;
  result.month = local->tm_mon + 1;
  result.day = local->tm_mday;
  result.hour = local->tm_hour;
  result.minute = local->tm_min;
  return result;
}

std::string LocationSuffix(const std::string& location) {
  const std::string place = Trim(location);
  return place.empty() ? "" : " (" + place + ")";
}

std::vector<std::string> EventLines(icalcomponent* event, const std::string& time) {
  const char* summaryText = icalcomponent_get_summary(event);
  const char* descriptionText = icalcomponent_get_description(event);
  const char* location = icalcomponent_get_location(event);
  const std::string summary = Trim(summaryText ? summaryText : "");
  const std::string place = LocationSuffix(location ? location : "");
  std::vector<std::string> description =
      descriptionText ? SplitLines(descriptionText) : std::vector<std::string>();
  while (!description.empty() && Trim(description.back()).empty()) description.pop_back();
  const auto first = std::find_if(description.begin(), description.end(),
                                  [](const std::string& line) { return !Trim(line).empty(); });
  // An event written from a page repeats the page's first line as its summary.
  if (first != description.end() && Trim(*first) == summary) {
    if (!time.empty()) *first = time + " " + Trim(*first);
    *first += place;
    return description;
  }
  std::vector<std::string> lines;
  // Trimming drops the blank left by an empty time; with no time, summary or location no head line
  // is written.
  const std::string head = Trim(time + " " + summary + place);
  if (!head.empty()) lines.push_back(head);
  lines.insert(lines.end(), description.begin(), description.end());
  return lines;
}

bool IsRealStart(const icaltimetype& start) {
  if (start.month < 1 || start.month > 12 || start.day < 1 ||
      start.day > platform::DaysInMonth(start.year, start.month)) {
    return false;
  }
  // A second of 60 is accepted, which allows a leap second.
  return start.is_date || (start.hour >= 0 && start.hour < 24 && start.minute >= 0 &&
                           start.minute < 60 && start.second >= 0 && start.second <= 60);
}

}  // namespace exchange
