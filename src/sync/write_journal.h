#pragma once
// The files a sync writes go through a journal in the state: recorded, with the state they lead
// to, in one commit before any is written. A run stopped while writing is finished by the next.
#include <string>
#include <vector>

#include "sync/state_db.h"

namespace syncing {

// Writes (or removes) each entry's file, each in one step, in order.
bool WriteJournalFiles(const std::vector<JournalEntry>& entries, std::string& error);

// At the start of a run, inside its transaction: the journal a stopped run left is finished.
// A file still as it was gets what that run meant to write; a file changed since is left as it
// is, with a note, and the item it holds counts as changed here too, so the sync compares both
// sides. The journal is then cleared.
bool FinishStoppedRun(StateDb& state, std::vector<std::string>& notes, std::string& error);

}  // namespace syncing
