#pragma once
// What the tools do first: find the data directory and the settings that shape its data.
#include <string>
#include <vector>

#include "exchange/card_layout.h"
#include "exchange/command_line.h"

namespace exchange {

// Makes directory the data directory; false with a message when it is no directory. A tool
// that writes there then takes its lock with platform::LockDataDirectoryFor.
bool UseDataDirectory(const std::string& directory, std::string& error);

// The data directory a command line names: --data-dir DIR, or the desktop's with --xdg-data,
// or the current directory.
struct DataDirectoryChoice {
  std::string named = ".";
  bool xdg = false;
};
// False with a message (a wrong argument) when both options are given.
bool ChooseDataDirectory(const CommandLine& line, DataDirectoryChoice& choice, std::string& error);
// UseDataDirectory on the chosen directory, which platform::DataDirectory() then names. The
// desktop's ($XDG_DATA_HOME/velmaro) is made when missing if createXdg is set; false with a
// message when the environment names none or it cannot be used.
bool UseDataDirectory(const DataDirectoryChoice& choice, bool createXdg, std::string& error);

struct DataSettings {
  BookKind kind = BookKind::kBusiness;
  int plannerStartHour = 6;  // the hour of the planner's first row, 1 to 23
};

// From "hpim.cfg", or the defaults the program writes when the file is missing. A value the
// program cannot mean is replaced by the default, with a note saying so.
DataSettings ReadDataSettings(std::vector<std::string>& notes);

}  // namespace exchange
