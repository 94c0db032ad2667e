#pragma once
// The standard BGI fill patterns: one byte per row, leftmost pixel in the high bit.
#include <cstdint>

namespace platform {

constexpr int kFillPatternCount = 12;
extern const uint8_t kFillPatterns[kFillPatternCount][8];

}  // namespace platform
