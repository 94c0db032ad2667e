#include "store/text_match.h"

#include <algorithm>
#include <array>

namespace store {

namespace {

constexpr int kBodySize = static_cast<int>(sizeof(store::PageRecord::body));
// Candidates for the first character are sifted a block at a time so that the sift carries no
// early exit and the compiler can run it on vector registers; pages without the first
// character, the common case, then cost a few instructions per block.
constexpr int kBlock = 32;
static_assert(kLastSearchStart + kBlock <= kBodySize, "a block never reads past the body");

constexpr std::array<uint8_t, 256> MakeUpperTable() {
  std::array<uint8_t, 256> table{};
  for (int c = 0; c < 256; ++c) {
    table[c] = static_cast<uint8_t>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
  }
  return table;
}
constexpr std::array<uint8_t, 256> kUpper = MakeUpperTable();

uint8_t Upper(char c) { return kUpper[static_cast<uint8_t>(c)]; }

bool IsLetter(uint8_t upper) { return upper >= 'A' && upper <= 'Z'; }

bool RestMatches(const uint8_t* at, std::string_view text) {
  for (size_t i = 1; i < text.size(); ++i) {
    if (kUpper[at[i]] != Upper(text[i])) return false;
  }
  return true;
}

}  // namespace

int NextMatch(PageBody body, int from, std::string_view text) {
  if (text.empty()) return -1;
  const int last = std::min<int>(kLastSearchStart, kBodySize - static_cast<int>(text.size()));
  const uint8_t first = Upper(text[0]);
  // Clearing bit 5 maps a letter of either case to its capital and nothing else onto it.
  const uint8_t mask = IsLetter(first) ? 0xDF : 0xFF;
  const uint8_t* bytes = body.data();
  for (int block = std::max(from, 0); block <= last; block += kBlock) {
    uint8_t candidates = 0;
    for (int i = 0; i < kBlock; ++i) candidates |= (bytes[block + i] & mask) == first;
    if (candidates == 0) continue;
    const int end = std::min(block + kBlock - 1, last);
    for (int p = block; p <= end; ++p) {
      if ((bytes[p] & mask) == first && RestMatches(bytes + p, text)) return p;
    }
  }
  return -1;
}

bool ContainsText(std::string_view characters, std::string_view text) {
  if (text.empty() || text.size() > characters.size()) return false;
  const uint8_t first = Upper(text[0]);
  const auto* bytes = reinterpret_cast<const uint8_t*>(characters.data());
  for (size_t p = 0; p + text.size() <= characters.size(); ++p) {
    if (kUpper[bytes[p]] == first && RestMatches(bytes + p, text)) return true;
  }
  return false;
}

}  // namespace store
