#pragma once
// Text fields of the record files: one length byte, then a fixed number of character bytes.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace store {

// field holds the length byte followed by the characters; its size fixes the maximum length.
// A length byte above the maximum is taken as the maximum: damaged files never lead outside.
std::string ShortStringText(std::span<const uint8_t> field);
// Cuts text to the maximum; the bytes behind the new length keep what they held.
void SetShortString(std::span<uint8_t> field, std::string_view text);
bool ShortStringEquals(std::span<const uint8_t> field, std::string_view text);

template <std::size_t N>
struct ShortString {
  static constexpr std::size_t kMaxLength = N;
  uint8_t bytes[N + 1];

  std::string Text() const { return ShortStringText(bytes); }
  // The text in place; a length byte above the maximum is taken as the maximum.
  std::string_view View() const {
    return {reinterpret_cast<const char*>(bytes + 1), bytes[0] < N ? bytes[0] : N};
  }
  void Assign(std::string_view text) { SetShortString(bytes, text); }
  bool Equals(std::string_view text) const { return ShortStringEquals(bytes, text); }
};

static_assert(sizeof(ShortString<80>) == 81 && alignof(ShortString<80>) == 1);

}  // namespace store
