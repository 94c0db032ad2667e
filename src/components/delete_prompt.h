#pragma once
// The red yes/no box over a screen before something is deleted.
#include <string_view>

namespace components {

// Shows question at (textX, 120) and waits for one input; true only for "y" or "Y".
bool AskToDelete(int textX, std::string_view question);

}  // namespace components
