/*
 * Reads a "month/day/year" key back into a date from three slash-separated numbers, and accepts
 * the key only if DateKey spells that date the same way.
 */
#include "exchange/day_key.h"

#include <charconv>
#include <string>

#include "store/date_key.h"

namespace exchange {

namespace {
// The number before the next "/" (or the end), moving text past it.
std::optional<int> TakeNumber(std::string_view& text) {
  const size_t slash = text.find('/');
  const std::string_view digits = text.substr(0, slash);
  int value = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  // Rejects an empty part or one with characters after the number.
  if (digits.empty() || error != std::errc() || end != digits.data() + digits.size()) {
    return std::nullopt;
  }
  text = slash == std::string_view::npos ? std::string_view() : text.substr(slash + 1);
  return value;
}
}  // namespace

std::optional<platform::Date> DayOfKey(std::string_view key) {
  std::string_view rest = key;
  const auto month = TakeNumber(rest);
  const auto day = TakeNumber(rest);
  const auto year = TakeNumber(rest);
  if (!month || !day || !year || *year > 99) return std::nullopt;
  const platform::Date date{*year >= 80 ? 1900 + *year : 2000 + *year, *month, *day};
  // The round trip through DateKey rejects keys spelled otherwise: "3/5/93/1" reads as 1993-03-05,
  // but that date's key differs from it.
  if (!platform::IsValidDate(date) || store::DateKey(date) != key) return std::nullopt;
  return date;
}

}  // namespace exchange
