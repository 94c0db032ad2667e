/*
 * Runs the sync command. It parses the arguments, completes the settings from the data directory's
 * config file and requires at least one vdir. It ends at once with the lock's status when the data
 * directory is locked, and otherwise syncs. SyncRecords takes the directory lock only around
 * opening the state and one SyncOnce. It then prints every note and a summary of counts, and turns
 * the outcome into an exit status. With --vdirsyncer, vdirsyncer runs before and after the record
 * sync.
 */
#include "sync/sync_command.h"

#include "exchange/tool_setup.h"
#include "platform/files/data_lock.h"
#include "sync/state_db.h"
#include "sync/sync_engine.h"
#include "sync/sync_settings.h"
#include "sync/vdirsyncer_run.h"

namespace syncing {

namespace {

constexpr const char* kUsage =
    "Usage: velmaro-sync [--data-dir DIR | --xdg-data] [--calendar DIR] [--contacts DIR]\n"
    "                    [--vdirsyncer] [--vdirsyncer-config FILE] [--pair NAME]...\n"
    "\n"
    "Keeps a Velmaro data directory in two-way sync with a calendar vdir (one .ics file\n"
    "per appointment page segment, planner hour, reminder and to-do item) and a contacts\n"
    "vdir (one .vcf file per phone card), the folders vdirsyncer, khal and khard use.\n"
    "Changes and deletions on either side since the last sync go to the other; an item\n"
    "changed on both sides keeps both versions. Settings the command line leaves out\n"
    "are read from velmaro-sync.conf in the data directory.\n"
    "\n"
    "Options:\n"
    "  --data-dir DIR           the data directory (default: the current directory)\n"
    "  --xdg-data               the desktop's data directory, ~/.local/share/velmaro\n"
    "  --calendar DIR           the calendar vdir\n"
    "  --contacts DIR           the contacts vdir\n"
    "  --vdirsyncer             run \"vdirsyncer sync\" before and after, so the server's\n"
    "                           changes come in and Velmaro's go out in one run\n"
    "  --vdirsyncer-config FILE vdirsyncer's configuration (default: its own)\n"
    "  --pair NAME              a vdirsyncer pair to sync (default: all of them)\n"
    "  --help                   show this text\n"
    "  --version                show the version\n"
    "\n"
    "Exit status: 0 synced, 1 failed, 2 wrong arguments, 75 the data directory is in\n"
    "use by Velmaro (try again later).\n";

constexpr const char* kProgram = "velmaro-sync";

// The exit status is whatever ReportFailure returns after reporting message under the program's
// name.
int Fail(const std::string& message) { return platform::ReportFailure(kProgram, message); }

std::string Counted(int count, const std::string& what) {
  return std::to_string(count) + " " + what;
}

// Notes come first, one each, then one summary line. For example, 3 written and 1 conflict give "3
// to the vdir, …, 1 conflict (both versions kept), …". The plural form is used for any count but
// exactly 1.
void Tell(const SyncResult& result) {
  for (const std::string& note : result.notes) platform::ReportNote(kProgram, note);
  const SyncCounts& c = result.counts;
  platform::ReportNote(
      kProgram, Counted(c.toVdir, "to the vdir") + ", " + Counted(c.fromVdir, "from the vdir") +
                    ", " + Counted(c.deletedThere, "deleted in the vdir") + ", " +
                    Counted(c.deletedHere, "deleted here") + ", " +
                    Counted(c.conflicts, c.conflicts == 1 ? "conflict" : "conflicts") +
                    (c.conflicts ? " (both versions kept)" : "") + ", " +
                    Counted(c.paired, "found alike"));
}

// The data directory's lock; 0 when taken, else the exit status.
int Lock(const std::string& directory) {
  return platform::LockDataDirectoryFor(kProgram, directory);
}

int Vdirsyncer(const SyncSettings& settings) {
  std::string error;
  // A negative code means vdirsyncer could not be run, and error says why. Any other non-zero code
  // is its exit status. Both are reported and become Fail's status.
  const int code =
      RunVdirsyncer(settings.vdirsyncerProgram, settings.vdirsyncerConfig, settings.pairs, error);
  if (code == 0) return 0;
  return Fail(code < 0 ? error : "vdirsyncer sync ended with exit status " + std::to_string(code));
}

int SyncRecords(const SyncSettings& settings) {
  // The lock is taken again here because RunSyncCommand released it. If another holder took it in
  // between, that status is returned.
  if (const int locked = Lock(settings.dataDirectory)) return locked;
  StateDb state;
  SyncResult result;
  std::string error;
  // SyncOnce runs only when the state opened.
  const bool synced = state.Open(settings.dataDirectory, error) &&
                      SyncOnce({settings.calendar, settings.contacts}, state, result, error);
  // The lock is released before reporting, whether or not the sync succeeded. Notes gathered
  // before a failure are printed too.
  platform::UnlockDataDirectory();
  Tell(result);
  return synced ? 0 : Fail(error);
}

}  // namespace

int RunSyncCommand(const std::vector<std::string>& args) {
  platform::Arguments arguments(kProgram, SyncOptionRules());
  if (const auto ended = arguments.Start(args, kUsage)) return *ended;
  SyncSettings settings;
  std::string error;
  if (!TakeSyncArguments(arguments, settings, error)) return arguments.WrongArguments(error);
  // The data directory is set up and chosen before the config is read, because ReadSyncConfig
  // reads from it.
  if (!arguments.MakeDesktopDataDirectory(error) ||
      !exchange::UseDataDirectory(settings.dataDirectory, error) ||
      !ReadSyncConfig(settings, error)) {
    return Fail(error);
  }
  // Checked after the config has been read, so vdirs named only there count.
  if (settings.calendar.empty() && settings.contacts.empty()) {
    return arguments.WrongArguments(
        "no vdir to sync with: give --calendar or --contacts, or name them in " +
        settings.dataDirectory + "/velmaro-sync.conf");
  }
  // Velmaro open on the directory: end at once, so a timer simply tries again.
  if (const int locked = Lock(settings.dataDirectory)) return locked;
  // The lock is only probed here and released at once, so it is not held while vdirsyncer runs.
  platform::UnlockDataDirectory();
  if (!settings.vdirsyncer) return SyncRecords(settings);
  // The server's changes into the vdir first, so that an item changed on both sides meets here,
  // where both versions are kept; then Velmaro's changes out. When the server cannot be
  // reached, the records and the vdir are still synced.
  const int fetched = Vdirsyncer(settings);
  // A failed record sync ends the command without the second vdirsyncer run.
  if (const int failed = SyncRecords(settings)) return failed;
  const int sent = Vdirsyncer(settings);
  // A failed fetch does not stop the record sync or the send, but its status is returned even when
  // the send succeeds.
  return fetched != 0 ? fetched : sent;
}

}  // namespace syncing
