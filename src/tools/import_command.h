#pragma once
#include <string>
#include <vector>

namespace exchange {

// velmaro-import: the arguments after the program name; the exit code.
int RunImport(const std::vector<std::string>& args);

}  // namespace exchange
