/*
 * Splits a typed name into vCard name parts by word lists and position. A comma first sets apart
 * either a run of suffixes or a one-word family name. Then a leading title is taken off, and if
 * there is still no family name, a trailing suffix and then the last word are taken. The words
 * left, joined by single blanks, are the given name.
 */
#include "exchange/person_name.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <vector>

#include "exchange/letter_case.h"
#include "exchange/text_lines.h"

namespace exchange {

namespace {

constexpr std::array<std::string_view, 12> kPrefixes = {
    "DR", "MR", "MRS", "MS", "MISS", "MX", "PROF", "REV", "SIR", "DAME", "FR", "HON"};
constexpr std::array<std::string_view, 13> kSuffixes = {
    "JR", "SR", "II", "III", "IV", "PHD", "PH.D", "MD", "M.D", "ESQ", "DDS", "MBA", "JD"};

template <size_t N>
bool IsOneOf(const std::string& word, const std::array<std::string_view, N>& words) {
  // Case and one trailing period are ignored, so "dr.", "Dr" and "DR." all match DR, and "Ph.D."
  // matches PH.D.
  std::string bare = UpperCase(word);
  if (bare.ends_with('.')) bare.pop_back();
  return std::find(words.begin(), words.end(), bare) != words.end();
}

std::vector<std::string> Words(const std::string& text) {
  std::vector<std::string> words;
  size_t start = 0;
  // Runs of blanks count as one separator, so "Ana  María" gives two words.
  while ((start = text.find_first_not_of(' ', start)) != std::string::npos) {
    const size_t end = std::min(text.find(' ', start), text.size());
    words.push_back(text.substr(start, end - start));
    start = end;
  }
  return words;
}

std::string Joined(const std::vector<std::string>& words) {
  std::string out;
  for (const std::string& word : words) out += (out.empty() ? "" : " ") + word;
  return out;
}

bool AllSuffixes(const std::string& text) {
  const std::vector<std::string> words = Words(text);
  return !words.empty() && std::all_of(words.begin(), words.end(), [](const std::string& word) {
    return IsOneOf(word, kSuffixes);
  });
}

}  // namespace

NameParts SplitName(const std::string& name) {
  NameParts parts;
  std::string rest = Trim(name);
  const size_t comma = rest.find(',');
  if (comma != std::string::npos) {
    const std::string after = Trim(rest.substr(comma + 1));
    const std::string before = Trim(rest.substr(0, comma));
    // An all-suffix tail is taken first. "Ana Ibáñez, Jr" takes Jr as the suffix, while "Smith,
    // John" has a single word before the comma and takes Smith as the family name.
    if (AllSuffixes(after)) {
      parts.suffix = after;
      rest = before;
    } else if (!before.empty() && before.find(' ') == std::string::npos) {
      // "Smith, John": the family name first.
      parts.family = before;
      rest = after;
    }
  }
  std::vector<std::string> words = Words(rest);
  // A title is taken only when another word follows, so "Dr" alone stays the family name.
  if (words.size() > 1 && IsOneOf(words.front(), kPrefixes)) {
    parts.prefix = words.front();
    words.erase(words.begin());
  }
  if (parts.family.empty()) {
    if (parts.suffix.empty() && words.size() > 1 && IsOneOf(words.back(), kSuffixes)) {
      parts.suffix = words.back();
      words.pop_back();
    }
    if (!words.empty()) {
      parts.family = words.back();
      words.pop_back();
    }
  }
  parts.given = Joined(words);
  return parts;
}

}  // namespace exchange
