#include "exchange/command_line.h"

#include <algorithm>

namespace exchange {

bool ParseCommandLine(const std::vector<std::string>& args,
                      const std::vector<std::string>& optionsWithValue, CommandLine& line,
                      std::string& error) {
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--help" || arg == "-h") {
      line.help = true;
    } else if (arg.size() > 1 && arg.starts_with("-")) {
      const size_t equals = arg.find('=');
      const std::string name = arg.substr(0, equals);
      if (std::find(optionsWithValue.begin(), optionsWithValue.end(), name) ==
          optionsWithValue.end()) {
        error = "unknown option " + name;
        return false;
      }
      if (equals != std::string::npos) {
        line.options[name] = arg.substr(equals + 1);
      } else if (i + 1 < args.size()) {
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
