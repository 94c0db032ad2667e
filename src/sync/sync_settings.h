#pragma once
// What velmaro-sync is told to do: from its command line, and from the file velmaro-sync.conf
// of the data directory for what the command line leaves out.
#include <string>
#include <vector>

#include "platform/runtime/arguments.h"

namespace syncing {

inline constexpr const char* kConfigFileName = "velmaro-sync.conf";

// The options velmaro-sync takes beyond those every program shares.
std::vector<platform::OptionRule> SyncOptionRules();

struct SyncSettings {
  std::string dataDirectory = ".";
  std::string calendar;  // the calendar vdir; empty: the calendar is not synced
  std::string contacts;  // the contacts vdir; empty: the phone book is not synced
  bool vdirsyncer = false;
  std::string vdirsyncerConfig;    // empty: vdirsyncer's own default
  std::vector<std::string> pairs;  // empty: every pair of vdirsyncer's configuration
  std::string vdirsyncerProgram = "vdirsyncer";
};

// The settings the command line gives, read with SyncOptionRules; false with a message for any
// operand.
bool TakeSyncArguments(const platform::Arguments& arguments, SyncSettings& settings,
                       std::string& error);

// Fills what the command line left empty from the config file of the data directory (which may
// be missing). Paths there are relative to the data directory; "~/" is the home directory.
// False with a message naming the file and line of a line it cannot read.
bool ReadSyncConfig(SyncSettings& settings, std::string& error);

}  // namespace syncing
