#pragma once
// A data directory and vdirs synced once, then changed on both sides in every way a sync must
// carry: edits, deletions, new items and one item changed on both sides.
#include "sync/sync_fixture.h"

namespace sync_tests {

// Cards "ACME/Bob" and "Zeta/Zed", a page "Dentist" on 5 March 1993, a 9:00 planner hour
// "Meeting" and a to-do "Buy milk", synced; then here Bob becomes Robert and the to-do is
// deleted, while in the vdir the meeting becomes "Meeting moved", Zed's card is deleted, a
// party on 6 March and a card for Carol are added, and the dentist's page changes on both sides
// ("Dentist 10am" here, "Dentist 11am" there).
void PrepareChanges(const SyncFixture& sync);

// What both sides hold once the changes have been synced.
void ExpectChangesSynced(const SyncFixture& sync);

}  // namespace sync_tests
