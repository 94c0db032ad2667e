/*
 * Keeps a fixed offset from the host's local time, set once from the start moment and added in
 * Now. HostTimeAt maps a moment back to epoch seconds.
 */
#include "notify/program_clock.h"

namespace notify {

ProgramClock::ProgramClock(std::optional<query::LocalTime> start) {
  if (start) offset_ = query::SecondsBetween(query::HostNow(), *start);
}

query::LocalTime ProgramClock::Now() const { return query::AddSeconds(query::HostNow(), offset_); }

std::time_t ProgramClock::HostTimeAt(const query::LocalTime& moment) const {
  return std::time(nullptr) + query::SecondsBetween(Now(), moment);
}

}  // namespace notify
