#pragma once
// The arguments the tools take: plain arguments (a format or a command first), options with
// values and options that stand alone.
#include <map>
#include <set>
#include <string>
#include <vector>

namespace exchange {

struct CommandLine {
  std::vector<std::string> plain;              // the format first
  std::map<std::string, std::string> options;  // "--data-dir" -> "DIR"
  std::set<std::string> flags;                 // "--json": options without a value
  bool help = false;
};

// False with a message for an unknown option or an option without its value. "--" ends the
// options: every argument after it is plain, and so is "-" anywhere.
bool ParseCommandLine(const std::vector<std::string>& args,
                      const std::vector<std::string>& optionsWithValue, CommandLine& line,
                      std::string& error, const std::vector<std::string>& flags = {});

}  // namespace exchange
