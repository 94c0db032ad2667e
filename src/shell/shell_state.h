#pragma once
// What start-up sets for every screen: the desktop pattern in force and today's day key.
#include <cstdint>
#include <string>

namespace shell {

extern uint8_t livePattern;
extern std::string todayKey;

}  // namespace shell
