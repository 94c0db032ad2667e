/*
 * Tests NextMatch, which searches a page body for a text from a start position and returns the
 * first hit's position, or a negative value when there is none. The fixed cases cover several
 * rules: case folding limited to a to z, starts up to 1249 with hits ending as late as index 1500,
 * overlapping hits, and empty inputs. A random test then compares the search with a plain
 * character-by-character loop.
 */
#include "store/text_match.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "modules/journal/journal_fixture.h"

namespace {

using journal_test::MakePage;
using store::NextMatch;

struct MatchCase {
  const char* name;
  std::vector<std::pair<int, std::string>> texts;
  std::string find;
  std::vector<int> hits;
};

// Restarts one past each hit, so overlapping hits all count: "aa" in "aaaa" at 100 gives 100, 101
// and 102.
std::vector<int> AllHits(const store::PageRecord& page, const std::string& text) {
  std::vector<int> hits;
  for (int p = NextMatch(page.body, 0, text); p >= 0; p = NextMatch(page.body, p + 1, text)) {
    hits.push_back(p);
  }
  return hits;
}

TEST(NextMatch, FindsTheTextWhereTheSearchSaysItIs) {
  // 252 characters starting at 1249 end on index 1249+251=1500 and match; 253 would need index
  // 1501 and never match.
  const MatchCase cases[] = {
      {"lower finds upper and mixed", {{10, "ABC"}, {40, "aBc"}}, "abc", {10, 40}},
      {"upper finds lower", {{10, "abc"}}, "ABC", {10}},
      {"only a to z fold: @ is not `", {{5, "`x"}, {9, "@X"}}, "@x", {9}},
      {"only a to z fold: [ is not {", {{5, "a{"}, {9, "A["}}, "a[", {9}},
      {"accented letters match themselves only", {{3, "\x90"}, {7, "\x82"}, {9, "E"}}, "\x82", {7}},
      {"capital accented letter", {{3, "\x90"}, {7, "\x82"}}, "\x90", {3}},
      {"position 0 counts", {{0, "q"}}, "q", {0}},
      {"last start position 1249", {{1249, "q"}, {1250, "q"}}, "q", {1249}},
      {"a hit may end on position 1500",
       {{1249, std::string(252, 'w')}},
       std::string(252, 'w'),
       {1249}},
      {"a hit never runs past 1500", {{1249, std::string(252, 'w')}}, std::string(253, 'w'), {}},
      {"overlapping hits", {{100, "aaaa"}}, "aa", {100, 101, 102}},
      {"around a block boundary", {{30, "xyxy"}, {62, "xy"}, {64, "xy"}}, "xy", {30, 32, 62, 64}},
      {"empty positions never match a space", {}, " ", {}},
      {"empty text matches nowhere", {{1, "abc"}}, "", {}},
      {"longer than the page", {{1, "abc"}}, std::string(1600, 'a'), {}},
  };
  for (const MatchCase& c : cases) {
    EXPECT_EQ(AllHits(MakePage("t", c.texts), c.find), c.hits) << c.name;
  }
}

// Against the plain definition, on pages of a small alphabet where hits are frequent.
TEST(NextMatch, AgreesWithACharacterByCharacterComparison) {
  // '@' and '`' differ by 32 like a case pair but must not fold; bytes above 127 and the space
  // test that other bytes match only themselves.
  const std::string alphabet = "aAbB@`\x82\x90 ";
  // Fixed seed, so a failing round is the same on every run.
  std::mt19937 random(7);
  // The reference rule: only a to z fold to upper case, every other byte stays as it is.
  auto upper = [](uint8_t c) { return c >= 'a' && c <= 'z' ? c - 32 : c; };
  for (int round = 0; round < 200; ++round) {
    store::PageRecord page{};
    for (uint8_t& b : page.body) b = alphabet[random() % alphabet.size()];
    std::string text(1 + random() % 3, ' ');
    for (char& c : text) c = alphabet[random() % alphabet.size()];
    std::vector<int> expected;
    // Same start range as the search, 0 to 1249, and the whole text must fit inside the body.
    for (int p = 0; p <= 1249; ++p) {
      bool match = p + text.size() <= sizeof(page.body);
      for (size_t i = 0; match && i < text.size(); ++i) {
        match = upper(page.body[p + i]) == upper(static_cast<uint8_t>(text[i]));
      }
      if (match) expected.push_back(p);
    }
    ASSERT_EQ(AllHits(page, text), expected) << "round " << round;
  }
}

}  // namespace
