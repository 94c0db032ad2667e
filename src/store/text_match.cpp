#include "store/text_match.h"

#include <algorithm>
#include <array>
#include <bit>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace store {

namespace {

constexpr int kBodySize = static_cast<int>(sizeof(store::PageRecord::body));
// Start positions are sifted 64 at a time on their first two characters, both folded, with no
// early exit, so that the sift runs on vector registers and the loop around it seldom branches;
// on letter-dense text a pair lets far fewer positions through to the full comparison than the
// first character alone.
constexpr int kBlock = 64;
static_assert(kLastSearchStart + kBlock + 1 <= kBodySize, "a block never reads past the body");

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

// A character of the text as the sift compares it: clearing bit 5 maps a letter of either case
// to its capital and nothing else onto it; other characters are compared whole. Past the end of
// the text every byte passes.
struct SiftedChar {
  uint8_t mask;
  uint8_t value;
};

SiftedChar SiftedAt(std::string_view text, size_t i) {
  if (i >= text.size()) return {0, 0};
  const uint8_t upper = Upper(text[i]);
  return IsLetter(upper) ? SiftedChar{0xDF, upper} : SiftedChar{0xFF, upper};
}

// Bit i set when position at + i may start a hit.
#if defined(__SSE2__)
__m128i Matches(const uint8_t* bytes, SiftedChar c) {
  const __m128i loaded = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes));
  return _mm_cmpeq_epi8(_mm_and_si128(loaded, _mm_set1_epi8(static_cast<char>(c.mask))),
                        _mm_set1_epi8(static_cast<char>(c.value)));
}

uint64_t Candidates(const uint8_t* at, SiftedChar first, SiftedChar second) {
  const auto lane = [&](int offset) {
    const __m128i pass =
        _mm_and_si128(Matches(at + offset, first), Matches(at + offset + 1, second));
    return static_cast<uint64_t>(_mm_movemask_epi8(pass)) << offset;
  };
  static_assert(kBlock == 64, "four lanes of 16");
  return lane(0) | lane(16) | lane(32) | lane(48);
}
#else
uint64_t Candidates(const uint8_t* at, SiftedChar first, SiftedChar second) {
  uint64_t bits = 0;
  for (int i = 0; i < kBlock; ++i) {
    const bool pass =
        (at[i] & first.mask) == first.value && (at[i + 1] & second.mask) == second.value;
    bits |= uint64_t{pass} << i;
  }
  return bits;
}
#endif

}  // namespace

int NextMatch(PageBody body, int from, std::string_view text) {
  if (text.empty()) return -1;
  const int last = std::min<int>(kLastSearchStart, kBodySize - static_cast<int>(text.size()));
  const SiftedChar first = SiftedAt(text, 0);
  const SiftedChar second = SiftedAt(text, 1);
  const uint8_t* bytes = body.data();
  for (int block = std::max(from, 0); block <= last; block += kBlock) {
    uint64_t candidates = Candidates(bytes + block, first, second);
    if (last - block < kBlock - 1) candidates &= (uint64_t{1} << (last - block + 1)) - 1;
    for (; candidates != 0; candidates &= candidates - 1) {
      const int p = block + std::countr_zero(candidates);
      if (RestMatches(bytes + p, text)) return p;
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
