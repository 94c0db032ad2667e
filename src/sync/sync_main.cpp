/*
 * Entry point: passes every argument after the program name to RunSyncCommand.
 */
#include <string>
#include <vector>

#include "sync/sync_command.h"

int main(int argc, char** argv) {
  return syncing::RunSyncCommand(std::vector<std::string>(argv + 1, argv + argc));
}
