#pragma once
// Numbers typed into fields and kept in titles.
#include <cstdint>
#include <optional>
#include <string_view>

namespace store {

// A decimal number with an optional sign, spaces allowed before and after it. Anything else,
// and an empty text, is no number. Values beyond a billion billion are held at that size, so a
// long row of digits never overflows.
std::optional<int64_t> ReadDecimal(std::string_view text);

}  // namespace store
