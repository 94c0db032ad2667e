#pragma once
// What both tools do first: find the data directory and the settings that shape its data.
#include <string>
#include <vector>

#include "exchange/card_layout.h"

namespace exchange {

// Makes directory the data directory; false with a message when it is no directory. A tool
// that writes there then takes its lock with platform::LockDataDirectoryFor.
bool UseDataDirectory(const std::string& directory, std::string& error);

struct DataSettings {
  BookKind kind = BookKind::kBusiness;
  int plannerStartHour = 6;  // the hour of the planner's first row, 1 to 23
};

// From "hpim.cfg", or the defaults the program writes when the file is missing. A value the
// program cannot mean is replaced by the default, with a note saying so.
DataSettings ReadDataSettings(std::vector<std::string>& notes);

}  // namespace exchange
