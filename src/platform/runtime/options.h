#pragma once
// The command line.
#include <optional>
#include <string>
#include <vector>

#include "platform/runtime/clock.h"

namespace platform {

struct Options {
  bool firstArgumentOff = false;  // "off" as the first argument
  std::string dataDirectory = ".";
  bool createDataDirectory = false;  // --xdg-data: the desktop's data directory, made when missing
  bool headless = false;
  std::string scriptPath;
  std::optional<Date> date;
  std::optional<TimeOfDay> time;
  int scale = 2;
  bool fullscreen = false;
  bool help = false;
  bool version = false;
};

// Fills options; on a bad argument returns false with a message in error.
bool ParseOptions(const std::vector<std::string>& args, Options& options, std::string& error);
const char* UsageText();

}  // namespace platform
