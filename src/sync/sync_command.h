#pragma once
#include <string>
#include <vector>

namespace syncing {

// velmaro-sync: the arguments after the program name; the exit code.
int RunSyncCommand(const std::vector<std::string>& args);

}  // namespace syncing
