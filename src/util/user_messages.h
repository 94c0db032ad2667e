#pragma once
// Messages of velmaro-util on standard error.
#include <string_view>

namespace util {

// Reports that a command was refused or failed; the exit status that goes with it.
int Fail(std::string_view message);

}  // namespace util
