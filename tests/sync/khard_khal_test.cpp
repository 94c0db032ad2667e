// khard and khal, which khal and khard users already run, read the vdirs velmaro-sync writes.
#include <gtest/gtest.h>

#include <fstream>

#include "support/headless_session.h"
#include "sync/sync_fixture.h"

namespace sync_tests {
namespace {

// Points HOME and the XDG config and data folders into the fixture's root, so the tools read only
// the configuration written here and keep their state there. TZ=UTC keeps the listed times as
// stored.
ChildResult RunIn(const SyncFixture& sync, const std::vector<std::string>& command) {
  testsupport::ChildOptions options;
  options.environment = {{"HOME", sync.Root().string()},
                         {"TZ", "UTC"},
                         {"XDG_CONFIG_HOME", (sync.Root() / "config").string()},
                         {"XDG_DATA_HOME", (sync.Root() / "share").string()}};
  return testsupport::RunChild(command, options);
}

TEST(VdirReaders, KhardAndKhalListWhatTheSyncWrote) {
  if (!fs::exists("/usr/bin/khard") || !fs::exists("/usr/bin/khal")) {
    GTEST_SKIP() << "khard or khal is not installed (scripts/setup.sh)";
  }
  SyncFixture sync;
  ASSERT_EQ(testsupport::RunProgram(
                sync.Data(),
                "key p\nkey a\ntype ACME\nkey Enter\ntype Bob Smith\nkey Enter\nkey Enter\n"
                "type 555-1234\nkey Esc\nkey Esc\n"
                "key c\nkey a\ntype Dentist\nkey Esc\n"
                "key Alt+A\nkey Down\nkey Down\nkey Down\nkey Enter\ntype Meeting\nkey Enter\n"
                "key Esc\nkey Esc\n"),
            0);
  ASSERT_EQ(sync.Sync().exitCode, 0);

  const fs::path khard = sync.Root() / "khard.conf";
  // khard's configuration has one address book at the contacts vdir, with both editors set to
  // /bin/true so nothing waits for input.
  std::ofstream(khard) << "[addressbooks]\n[[velmaro]]\npath = " << sync.Contacts().string()
                       << "/\n[general]\neditor = /bin/true\nmerge_editor = /bin/true\n";
  // The list must show the name and the phone number typed above.
  const ChildResult contacts = RunIn(sync, {"/usr/bin/khard", "-c", khard.string(), "list"});
  ASSERT_EQ(contacts.exitCode, 0) << contacts.errors;
  EXPECT_NE(contacts.output.find("Bob Smith"), std::string::npos) << contacts.output;
  EXPECT_NE(contacts.output.find("555-1234"), std::string::npos) << contacts.output;

  const fs::path khal = sync.Root() / "khal.conf";
  // khal's configuration names the calendar vdir, puts its sqlite cache under the root and fixes
  // the date and time formats, so the output below has "1993-03-05" dates and "09:00-10:00" style
  // ranges.
  std::ofstream(khal) << "[calendars]\n[[velmaro]]\npath = " << sync.Calendar().string()
                      << "/\ntype = calendar\n[sqlite]\npath = "
                      << (sync.Root() / "khal.db").string()
                      << "\n[locale]\ntimeformat = %H:%M\ndateformat = %Y-%m-%d\n"
                         "longdateformat = %Y-%m-%d\ndatetimeformat = %Y-%m-%d %H:%M\n"
                         "longdatetimeformat = %Y-%m-%d %H:%M\n";
  // The range covers 1993-03-05, the day on which the Dentist and Meeting entries are looked for.
  const ChildResult events =
      RunIn(sync, {"/usr/bin/khal", "-c", khal.string(), "list", "1993-03-05", "1993-03-06"});
  ASSERT_EQ(events.exitCode, 0) << events.errors;
  EXPECT_NE(events.output.find("1993-03-05"), std::string::npos) << events.output;
  EXPECT_NE(events.output.find("Dentist"), std::string::npos) << events.output;
  EXPECT_NE(events.output.find("09:00-10:00 Meeting"), std::string::npos) << events.output;
}

}  // namespace
}  // namespace sync_tests
