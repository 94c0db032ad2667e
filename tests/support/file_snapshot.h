#pragma once
// Every file of a data directory with its bytes, and what differs between two such snapshots.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "support/temp_data_dir.h"

namespace testsupport {

using Files = std::map<std::string, std::vector<uint8_t>>;

Files ReadAll(const TempDataDir& dir);
// The names of the files that differ, or that only one side has; empty when none.
std::string Differences(const Files& actual, const Files& expected);

}  // namespace testsupport
