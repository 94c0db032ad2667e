#pragma once
// One two-way sync between the record files of the data directory and a calendar vdir and a
// contacts vdir.
#include <string>
#include <vector>

#include "sync/state_db.h"

namespace syncing {

struct VdirPaths {
  std::string calendar;  // empty: the calendar is not synced
  std::string contacts;  // empty: the phone book is not synced
};

struct SyncCounts {
  int toVdir = 0;        // items written to the vdir, new or changed
  int fromVdir = 0;      // items brought into the records, new or changed
  int deletedThere = 0;  // vdir files removed
  int deletedHere = 0;   // items blanked in the records
  int conflicts = 0;     // items changed on both sides, both versions kept
  int paired = 0;        // items found equal on both sides and joined
  bool operator==(const SyncCounts&) const = default;
};

struct SyncResult {
  SyncCounts counts;
  std::vector<std::string> notes;  // what was cut, left out or found in conflict, by item
};

// Changes on either side since the last sync go to the other. The record files are written
// first, then the vdir files (each in one step), and the state is committed last, so a run
// that is stopped anywhere leaves what the next run completes. False with a message when a file
// or the state cannot be read or written.
bool SyncOnce(const VdirPaths& paths, StateDb& state, SyncResult& result, std::string& error);

}  // namespace syncing
