/*
 * Splits a tool's arguments in one pass, left to right, into plain arguments, options with values,
 * stand-alone flags and a help request, stopping at the first unknown or valueless option.
 */
#include "exchange/command_line.h"

#include <algorithm>

namespace exchange {

namespace {
bool Contains(const std::vector<std::string>& names, const std::string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}
}  // namespace

bool ParseCommandLine(const std::vector<std::string>& args,
                      const std::vector<std::string>& optionsWithValue, CommandLine& line,
                      std::string& error, const std::vector<std::string>& flags) {
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--") {
      line.plain.insert(line.plain.end(), args.begin() + static_cast<long>(i) + 1, args.end());
      break;
    }
    if (arg == "--help" || arg == "-h") {
      line.help = true;
    } else if (Contains(flags, arg)) {
      line.flags.insert(arg);
    } else if (arg.size() > 1 && arg.starts_with("-")) {
      const size_t equals = arg.find('=');
      const std::string name = arg.substr(0, equals);
      if (!Contains(optionsWithValue, name)) {
        error = "unknown option " + name;
        return false;
      }
      if (equals != std::string::npos) {
        line.options[name] = arg.substr(equals + 1);
      } else if (i + 1 < args.size()) {
        // The next argument is taken even if it starts with "-": "--data-dir --json" gives
        // "--data-dir" the value "--json". A repeated option keeps its last value.
        line.options[name] = args[++i];
      } else {
        error = "option " + name + " needs a value";
        return false;
      }
    } else {
      line.plain.push_back(arg);
    }
  }
  return true;
}

}  // namespace exchange
