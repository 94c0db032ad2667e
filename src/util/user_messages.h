#pragma once
// Messages of velmaro-util on standard error.
#include <string_view>

namespace util {

// Report the message and return the exit status that goes with it.
int Fail(std::string_view message);
int Refuse(std::string_view message);

}  // namespace util
