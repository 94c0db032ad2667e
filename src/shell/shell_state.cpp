/*
 * Holds the two globals StartUp fills: the pattern and today's key.
 */
#include "shell/shell_state.h"

namespace shell {

uint8_t livePattern = 0;
std::string todayKey;

}  // namespace shell
