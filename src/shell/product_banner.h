#pragma once
// The product line on the bottom bar of the main screen and of the module screens.
#include <string_view>

namespace shell {

inline constexpr std::string_view kProductBanner = "BUSINESS VELMARO 4.0";

}  // namespace shell
