// velmaro-sync's command line, its settings file and the data directory's lock.
#include <gtest/gtest.h>

#include "platform/files/data_lock.h"
#include "support/headless_session.h"
#include "sync/sync_fixture.h"

namespace sync_tests {
namespace {

// Runs the sync binary with only the given arguments; no data directory or vdirs are added.
ChildResult RunSync(const std::vector<std::string>& args) {
  std::vector<std::string> command = {VELMARO_SYNC_BINARY};
  command.insert(command.end(), args.begin(), args.end());
  return testsupport::RunChild(command);
}

TEST(SyncCommand, AnswersTheToolsConvention) {
  SyncFixture sync;
  const std::string data = sync.Data().Path().string();
  struct Case {
    std::vector<std::string> args;
    int exitCode;
    const char* said;  // on standard output for 0, on standard error otherwise
  };
  // Exit status 0 for help and version, 2 for a command line it cannot use, and 1 when a valid
  // command fails, here on a missing data directory.
  const Case cases[] = {
      {{"--help"}, 0, "Usage: velmaro-sync"},
      {{"--version"}, 0, "velmaro-sync "},
      {{"--data-dir", data}, 2, "no vdir to sync with"},
      {{"--data-dir", data, "--calendar"}, 2, "option --calendar needs a value"},
      {{"--frobnicate"}, 2, "unknown option --frobnicate"},
      {{"--data-dir", data, "--xdg-data", "--calendar", "x"}, 2, "only one of"},
      {{"--data-dir", data, "--contacts", "x", "--", "more"}, 2, "unexpected argument more"},
      {{"--data-dir", data + "/missing", "--calendar", "x"}, 1, "does not exist"},
  };
  for (const Case& c : cases) {
    const ChildResult result = RunSync(c.args);
    // The last argument names the case in a failure message.
    EXPECT_EQ(result.exitCode, c.exitCode) << c.args.back();
    const std::string& text = c.exitCode == 0 ? result.output : result.errors;
    EXPECT_NE(text.find(c.said), std::string::npos) << text;
    // Each usage error also points to --help.
    if (c.exitCode == 2) {
      EXPECT_NE(text.find("Try 'velmaro-sync --help'."), std::string::npos);
    }
  }
}

TEST(SyncCommand, TakesTheVdirsFromItsSettingsFile) {
  SyncFixture sync;
  ASSERT_EQ(testsupport::RunProgram(sync.Data(), "key p\nkey a\ntype ACME\nkey Esc\nkey Esc\n"), 0);
  // A settings file with a comment line, an absolute contacts path and a relative calendar path;
  // the run is given no vdir options.
  sync.Data().WriteFile("velmaro-sync.conf",
                        "# where the vdirs are\ncontacts = " + sync.Contacts().string() +
                            "\ncalendar = ../" + sync.Data().Path().filename().string() +
                            ".vdirs/calendar\n");
  const ChildResult result = RunSync({"--data-dir", sync.Data().Path().string()});
  ASSERT_EQ(result.exitCode, 0) << result.errors;
  // The one typed card reaches the contacts vdir named in the file.
  EXPECT_EQ(sync.ContactFiles().size(), 1u);

  // A line without "=" is refused with the file name, the line number and exit status 1.
  sync.Data().WriteFile("velmaro-sync.conf", "contacts " + sync.Contacts().string() + "\n");
  const ChildResult refused = RunSync({"--data-dir", sync.Data().Path().string()});
  EXPECT_EQ(refused.exitCode, 1);
  EXPECT_NE(refused.errors.find("velmaro-sync.conf:1: not NAME = VALUE"), std::string::npos)
      << refused.errors;
}

TEST(SyncCommand, EndsAtOnceWithSeventyFiveWhileVelmaroHoldsTheDataDirectory) {
  SyncFixture sync;
  ASSERT_EQ(testsupport::RunProgram(sync.Data(), "key p\nkey a\ntype ACME\nkey Esc\nkey Esc\n"), 0);
  std::string error;
  // The test process takes the data directory's lock as a running Velmaro would.
  ASSERT_TRUE(platform::LockDataDirectory(sync.Data().Path().string(), error)) << error;
  // The vdirsyncer options point at a file that does not exist, yet the expected status is 75, so
  // the lock decides the outcome.
  const ChildResult busy = sync.Sync({"--vdirsyncer", "--vdirsyncer-config", "/nonexistent"});
  platform::UnlockDataDirectory();
  EXPECT_EQ(busy.exitCode, 75);
  EXPECT_NE(busy.errors.find("in use"), std::string::npos) << busy.errors;
  // Nothing was written: no contact file and no state database.
  EXPECT_TRUE(sync.ContactFiles().empty());
  EXPECT_FALSE(sync.Data().Exists("velmaro-state.sqlite"));
  // Once the lock is released, the same sync works.
  EXPECT_EQ(sync.Sync().exitCode, 0);
  EXPECT_EQ(sync.ContactFiles().size(), 1u);
}

}  // namespace
}  // namespace sync_tests
