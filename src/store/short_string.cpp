/*
 * Reads and writes text kept as a length byte followed by the characters, inside a field of fixed
 * size.
 */
#include "store/short_string.h"

#include <algorithm>

namespace store {

namespace {
// A field of n bytes holds at most n - 1 characters, 80 for an 81-byte field; an empty span holds
// none.
std::size_t MaxLength(std::span<const uint8_t> field) { return field.empty() ? 0 : field.size() - 1; }

std::string_view Characters(std::span<const uint8_t> field) {
  if (field.empty()) return {};
  // A length byte of 200 in an 81-byte field gives 80 characters.
  std::size_t length = std::min<std::size_t>(field[0], MaxLength(field));
  return {reinterpret_cast<const char*>(field.data() + 1), length};
}
}  // namespace

std::string ShortStringText(std::span<const uint8_t> field) { return std::string(Characters(field)); }

void SetShortString(std::span<uint8_t> field, std::string_view text) {
  if (field.empty()) return;
  // 90 characters into an 81-byte field keep the first 80, and the length byte records 80.
  std::size_t length = std::min(text.size(), MaxLength(field));
  field[0] = static_cast<uint8_t>(length);
  std::copy_n(text.begin(), length, field.begin() + 1);
}

// Compares the text as read, so a clamped length byte compares as the maximum.
bool ShortStringEquals(std::span<const uint8_t> field, std::string_view text) {
  return Characters(field) == text;
}

}  // namespace store
