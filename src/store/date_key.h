#pragma once
#include <string>

#include "platform/runtime/clock.h"

namespace store {

// The name of a day in the record files: month/day/yy without leading zeros (3/5/93).
std::string DateKey(const platform::Date& date);

}  // namespace store
