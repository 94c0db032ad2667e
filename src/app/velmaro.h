#pragma once
#include <string>
#include <vector>

namespace app {

// The whole program: command line, start-up, main loop. Returns the exit code.
int RunVelmaro(const std::vector<std::string>& args);

}  // namespace app
