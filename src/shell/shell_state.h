#pragma once
// Run-time state of the main screen and start-up.
#include <cstdint>
#include <string>

namespace shell {

extern bool iconsOff;
extern uint8_t livePattern;
extern std::string todayKey;

}  // namespace shell
