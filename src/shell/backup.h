#pragma once
#include <string_view>

namespace shell {

// The argument Utilities gives the settings utility; velmaro-util answers it with its menu.
inline constexpr std::string_view kUtilityArgument = "menu";

// Copies the data files to drive A: through the command processor.
void Backup();
// Leaves graphics, runs the settings utility, reads the settings again, restarts graphics.
void Utilities();

}  // namespace shell
