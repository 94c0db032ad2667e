#pragma once
// The keys of a big record file remembered beside the data files, so that a start need not read
// every record to know which days have one. They are kept with the stamp of the file they were
// taken from and serve only that state of it.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/files/files.h"

namespace store {

// One SQLite database in the data directory; a write goes through a rollback journal beside it.
inline constexpr const char* kKeyCacheFileName = "velmaro-keys.sqlite";
inline constexpr const char* kKeyCacheJournalFileName = "velmaro-keys.sqlite-journal";

// Hands the keys remembered for the file named name in the state stamp to use, which says whether
// it could take them; false when none are remembered for that state. A damaged database is named
// once and made anew by the next RememberKeys.
bool UseRememberedKeys(std::string_view name, const platform::FileStamp& stamp,
                       const std::function<bool(std::string_view keys)>& use);
// Remembers keys for the file in the state stamp, unless it changed so lately that a write
// within the same tick of the file system's clock could leave the same stamp. A failure only
// means the next start reads the file again.
void RememberKeys(std::string_view name, const platform::FileStamp& stamp, std::string_view keys);

// How long a file must have stood unchanged before its keys are remembered: far beyond the
// coarsest timestamps of the file systems a data directory may live on. Tests may shorten it.
inline constexpr int64_t kKeyCacheSettleNs = 3'000'000'000;
void SetKeyCacheSettleTime(int64_t nanoseconds);
// Back to the state of program start: a damaged database not yet named.
void ResetKeyCacheState();

}  // namespace store
