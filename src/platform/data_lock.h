#pragma once
// One writer per data directory: an advisory lock held while a program works on it.
// The system drops the lock when its holder ends, so a crashed run never blocks the next.
#include <string>

namespace platform {

// Takes the lock; false with a message naming the directory when it is missing, not
// writable, or locked by another running program.
bool LockDataDirectory(const std::string& directory, std::string& error);
void UnlockDataDirectory();

}  // namespace platform
