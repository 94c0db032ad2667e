#pragma once
#include <string>
#include <vector>

namespace query {

// velmaro-query: the arguments after the program name; the exit code.
int RunQuery(const std::vector<std::string>& args);

}  // namespace query
