#pragma once
// What velmaro-sync is told to do: from its command line, and from the file velmaro-sync.conf
// of the data directory for what the command line leaves out.
#include <string>
#include <vector>

namespace syncing {

inline constexpr const char* kConfigFileName = "velmaro-sync.conf";

struct SyncSettings {
  std::string dataDirectory = ".";
  bool xdgData = false;
  std::string calendar;  // the calendar vdir; empty: the calendar is not synced
  std::string contacts;  // the contacts vdir; empty: the phone book is not synced
  bool vdirsyncer = false;
  std::string vdirsyncerConfig;    // empty: vdirsyncer's own default
  std::vector<std::string> pairs;  // empty: every pair of vdirsyncer's configuration
  std::string vdirsyncerProgram = "vdirsyncer";
  bool help = false;
  bool version = false;
};

// False with a message for an unknown option, an option without its value, or any plain
// argument.
bool ParseSyncArguments(const std::vector<std::string>& args, SyncSettings& settings,
                        std::string& error);

// Fills what the command line left empty from the config file of the data directory (which may
// be missing). Paths there are relative to the data directory; "~/" is the home directory.
// False with a message naming the file and line of a line it cannot read.
bool ReadSyncConfig(SyncSettings& settings, std::string& error);

}  // namespace syncing
