#pragma once
#include <string>
#include <vector>

namespace notify {

// velmaro-notify: the arguments after the program name; the exit code.
int RunNotifyCommand(const std::vector<std::string>& args);

}  // namespace notify
