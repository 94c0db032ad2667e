#pragma once
// ASCII letter case for the names of properties, parameters and components.
#include <string>
#include <string_view>

namespace exchange {

std::string UpperCase(std::string_view text);
bool EqualsNoCase(std::string_view a, std::string_view b);

}  // namespace exchange
