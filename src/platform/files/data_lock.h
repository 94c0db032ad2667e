#pragma once
// One writer per data directory: an advisory lock held while a program works on it.
// The system drops the lock when its holder ends, so a crashed run never blocks the next.
#include <string>
#include <string_view>

namespace platform {

// What a program ends with when another holds the data directory: try again later.
inline constexpr int kExitDataDirectoryInUse = 75;

// Takes the lock; false with a message naming the directory when it is missing, not
// writable, or locked by another running program. A program started by the holder with the
// holder's lock handed over (HandOverLock) shares the holder's lock.
bool LockDataDirectory(const std::string& directory, std::string& error);
void UnlockDataDirectory();

// The one call for every program that writes a data directory: takes the lock, or writes on
// standard error as "program: reason" why not. 0 when taken, otherwise the exit status to end
// with: kExitDataDirectoryInUse while another program holds it, 1 when it cannot be used.
int LockDataDirectoryFor(std::string_view program, const std::string& directory);

// What a program started to write the data directory under this program's lock needs: the
// descriptor it must keep across exec and the environment entry that names it. fd is -1 while
// no lock is held.
struct LockHandOver {
  int fd = -1;
  std::string environmentEntry;
};
LockHandOver HandOverLock();

}  // namespace platform
