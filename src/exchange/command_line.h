#pragma once
// The arguments both tools take: a format, plain arguments and a few options with values.
#include <map>
#include <string>
#include <vector>

namespace exchange {

struct CommandLine {
  std::vector<std::string> plain;              // the format first
  std::map<std::string, std::string> options;  // "--data-dir" -> "DIR"
  bool help = false;
};

// False with a message for an unknown option or an option without its value.
bool ParseCommandLine(const std::vector<std::string>& args,
                      const std::vector<std::string>& optionsWithValue, CommandLine& line,
                      std::string& error);

}  // namespace exchange
