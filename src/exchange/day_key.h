#pragma once
// Days named by the keys of the appointment and planner files.
#include <optional>
#include <string_view>

#include "platform/runtime/clock.h"

namespace exchange {

// The day key names, its two-digit year read as 1980 to 2079 (80 to 99 as 19xx, 00 to 79 as
// 20xx). Only a key the program itself builds for a day counts ("3/5/93", not "03/05/93").
std::optional<platform::Date> DayOfKey(std::string_view key);

}  // namespace exchange
