/*
 * Helpers that trim blanks, split text at any of three line-end forms, and wrap lines into rows of
 * a fixed width counted in bytes.
 */
#include "exchange/text_lines.h"

#include <string_view>

namespace exchange {

std::string TrimRight(std::string text) {
  // With no non-blank at all, find_last_not_of gives npos and npos + 1 wraps to 0, so the whole
  // text is erased.
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

std::string Trim(const std::string& text) {
  const size_t start = text.find_first_not_of(' ');
  return start == std::string::npos ? std::string() : TrimRight(text.substr(start));
}

std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  size_t pos = 0;
  while (true) {
    const size_t end = text.find_first_of("\r\n", pos);
    lines.push_back(text.substr(pos, end == std::string::npos ? std::string::npos : end - pos));
    if (end == std::string::npos) break;
    // A "\r\n" pair counts as one line end; text ending in a line end gives a last empty line, so
    // "a\n" gives "a" and "".
    pos = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
  }
  return lines;
}

std::vector<std::string> WrapLines(const std::vector<std::string>& lines, size_t width) {
  std::vector<std::string> rows;
  for (std::string_view rest : lines) {
    while (rest.size() > width) {
      // Looking at width + 1 characters lets a blank just past the row end break it: "abc def" at
      // width 3 gives "abc" and "def".
      const size_t blank = rest.substr(0, width + 1).find_last_of(' ');
      // A blank only at the start is no place to break, since it would give an empty row, so the
      // line is cut at width.
      if (blank == std::string_view::npos || blank == 0) {
        rows.emplace_back(rest.substr(0, width));
        rest.remove_prefix(width);
      } else {
        rows.push_back(TrimRight(std::string(rest.substr(0, blank))));
        rest.remove_prefix(blank + 1);
      }
    }
    rows.emplace_back(rest);
  }
  return rows;
}

}  // namespace exchange
