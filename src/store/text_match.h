#pragma once
// Where a search text lies in stored characters, letters a to z taken without regard to case:
// the rule of the journal's Find, shared by every search over the data.
#include <cstdint>
#include <span>
#include <string_view>

#include "store/records.h"

namespace store {

// Hits in a page body start at positions 0 to 1249; a hit never runs past position 1500.
inline constexpr int kLastSearchStart = 1249;

using PageBody = std::span<const uint8_t, sizeof(PageRecord::body)>;

// The first start position from `from` on where text matches, or -1. Only a..z and A..Z are
// folded; every other byte (accented letters too) matches only itself. An empty text matches
// nowhere.
int NextMatch(PageBody body, int from, std::string_view text);

// Whether text lies anywhere in characters (a field's text), by the same rule.
bool ContainsText(std::string_view characters, std::string_view text);

}  // namespace store
