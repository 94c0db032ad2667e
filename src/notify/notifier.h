#pragma once
// The notifier's life: notices at start, then asleep until the next one is due or a data file
// changes, until it is told to end.
#include <optional>

#include "query/calendar_days.h"

namespace notify {

struct NotifierSettings {
  int leadMinutes = 10;                   // a planner hour's notice comes this long before it
  std::optional<query::LocalTime> start;  // the clock's start; none: the host's time
};

// Runs on the data directory in use (platform::DataDirectory()) until SIGTERM, SIGINT or
// SIGHUP; the exit code: 0 then, 1 when the bus, the timer or the watch cannot be had.
int RunNotifier(const NotifierSettings& settings);

}  // namespace notify
