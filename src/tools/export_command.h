#pragma once
#include <string>
#include <vector>

namespace exchange {

// velmaro-export: the arguments after the program name; the exit code.
int RunExport(const std::vector<std::string>& args);

}  // namespace exchange
