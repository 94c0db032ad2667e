#pragma once
// The notifier's clock: the host's local time, or a moment given for trying it out, from which
// it runs on with the host's clock.
#include <ctime>
#include <optional>

#include "query/calendar_days.h"

namespace notify {

class ProgramClock {
 public:
  // Starts at start, or at the host's time without one.
  explicit ProgramClock(std::optional<query::LocalTime> start);

  query::LocalTime Now() const;
  // The host's time (seconds since the epoch) at which Now() reaches moment.
  std::time_t HostTimeAt(const query::LocalTime& moment) const;

 private:
  long long offset_ = 0;  // seconds from the host's local time to ours
};

}  // namespace notify
