#pragma once
// Which notifications are due at a moment, and when the next one is: today's reminders, and
// each planner hour that holds text, a lead time before it starts.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "query/agenda.h"
#include "query/calendar_days.h"

namespace notify {

struct Notice {
  std::string key;  // the same reminder or hour, with the same text, has the same key
  std::string summary;
  std::string body;
};

struct Schedule {
  std::vector<Notice> due;  // to send now
  query::LocalTime next;    // when to look again: the next hour's notice, or the next midnight
};

// What is due at now and not yet among sent: the reminders of now's day, and the planner hours
// whose notice time (leadMinutes before the hour) has come while the hour has not begun (with
// no lead, during its first minute). An
// hour whose notice time lies ahead sets next.
Schedule DueNotices(const query::AgendaSources& sources, const query::LocalTime& now,
                    int leadMinutes, const std::map<std::string, platform::Date>& sent);

}  // namespace notify
