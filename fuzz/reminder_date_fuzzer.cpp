// A reminder's title read as the date it falls on.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "store/reminder_date.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  store::MonthDay date =
      store::ReminderDate(std::string_view(reinterpret_cast<const char*>(data), size));
  // Two characters at most on each side of the "/", a sign among them.
  if (std::abs(date.month) > 99 || std::abs(date.day) > 99) std::abort();
  return 0;
}
