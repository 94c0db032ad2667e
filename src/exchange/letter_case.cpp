/*
 * Changes and compares letter case for ASCII only: a to z become A to Z, and every other byte,
 * code page 437 letters included, stays as it is.
 */
#include "exchange/letter_case.h"

#include <algorithm>

namespace exchange {

namespace {
char Upper(char ch) { return ch >= 'a' && ch <= 'z' ? static_cast<char>(ch - 'a' + 'A') : ch; }
}  // namespace

std::string UpperCase(std::string_view text) {
  std::string upper(text);
  std::transform(upper.begin(), upper.end(), upper.begin(), Upper);
  return upper;
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                            [](char x, char y) { return Upper(x) == Upper(y); });
}

}  // namespace exchange
