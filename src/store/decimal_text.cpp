/*
 * Reads a signed decimal number from text that may have spaces around it.
 */
#include "store/decimal_text.h"

namespace store {

std::optional<int64_t> ReadDecimal(std::string_view text) {
  constexpr int64_t kLargest = 1'000'000'000'000'000'000;
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return std::nullopt;
  text = text.substr(first, text.find_last_not_of(' ') - first + 1);
  bool negative = false;
  if (text.front() == '+' || text.front() == '-') {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  // A lone sign such as "+" is no number.
  if (text.empty()) return std::nullopt;
  int64_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    // Once the value reaches 10^17, any further digit sets it to 10^18, where it stays; twenty
    // nines read as 10^18.
    value = value >= kLargest / 10 ? kLargest : value * 10 + (c - '0');
  }
  return negative ? -value : value;
}

}  // namespace store
