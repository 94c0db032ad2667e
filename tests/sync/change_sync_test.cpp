// Edits, deletions, additions and conflicts synced, and a sync killed at any of its writes.
#include <gtest/gtest.h>

#include <filesystem>

#include "sync/change_scenario.h"

namespace sync_tests {
namespace {

TEST(VdirSync, ChangesOnBothSidesTravelAndConflictsKeepBothVersions) {
  SyncFixture sync;
  PrepareChanges(sync);
  const ChildResult result = sync.Sync();
  ASSERT_EQ(result.exitCode, 0) << result.errors;
  EXPECT_NE(result.errors.find("changed on both sides; Velmaro's version is sent, the other is "
                               "kept as a conflict copy"),
            std::string::npos)
      << result.errors;
  EXPECT_NE(result.errors.find("3 to the vdir, 3 from the vdir, 1 deleted in the vdir, 1 deleted "
                               "here, 1 conflict (both versions kept)"),
            std::string::npos)
      << result.errors;
  ExpectChangesSynced(sync);
  ExpectQuietRun(sync.Sync());
}

const char* kStrace = "/usr/bin/strace";

bool CanTrace() {
  if (!std::filesystem::exists(kStrace)) return false;
  return testsupport::RunChild({kStrace, "-o", "/dev/null", "/bin/true"}).exitCode == 0;
}

// The sync killed at the n-th call of each of the calls that make its changes last: replacing a
// file, removing one, flushing one to disk (the state's commit among them).
ChildResult KilledSync(const SyncFixture& sync, int n) {
  std::vector<std::string> command = {
      kStrace,
      "-o",
      "/dev/null",
      "-e",
      "trace=rename,unlink,fsync,fdatasync,syncfs",
      "-e",
      "inject=rename,unlink,fsync,fdatasync,syncfs:signal=KILL:when=" + std::to_string(n)};
  const std::vector<std::string> own = sync.SyncCommand();
  command.insert(command.end(), own.begin(), own.end());
  testsupport::ChildOptions options;
  // LeakSanitizer cannot work in a traced process; the untraced runs still check for leaks.
  options.environment = {{"TZ", "UTC"}, {"ASAN_OPTIONS", "detect_leaks=0"}};
  return testsupport::RunChild(command, options);
}

TEST(VdirSync, KilledAtAnyWriteTheNextSyncCompletesWithoutDoublingOrLosing) {
  if (!CanTrace()) GTEST_SKIP() << "strace cannot trace here; the kill points are not reached";
  bool finished = false;
  for (int n = 1; n < 60 && !finished; ++n) {
    SCOPED_TRACE("killed at call " + std::to_string(n));
    SyncFixture sync;
    PrepareChanges(sync);
    const ChildResult killed = KilledSync(sync, n);
    finished = killed.exitCode == 0;
    const ChildResult next = sync.Sync();
    ASSERT_EQ(next.exitCode, 0) << next.errors;
    ExpectChangesSynced(sync);
    ExpectQuietRun(sync.Sync());
    if (HasFailure()) break;
  }
  EXPECT_TRUE(finished) << "the sync was still being killed after 60 calls";
}

}  // namespace
}  // namespace sync_tests
