/*
 * Builds the month/day/yy names of days in the record files.
 */
#include "store/date_key.h"

namespace store {

std::string DateKey(const platform::Date& date) {
  // The year always has two digits: 2005 gives "05".
  return std::to_string(date.month) + "/" + std::to_string(date.day) + "/" +
         std::to_string(date.year % 100 / 10) + std::to_string(date.year % 10);
}

}  // namespace store
