#pragma once
// Lines of text: blanks at their ends, line ends, rows of a fixed width.
#include <cstddef>
#include <string>
#include <vector>

namespace exchange {

std::string TrimRight(std::string text);
// Without blanks at either end.
std::string Trim(const std::string& text);
// Text cut at its line ends ("\n", "\r\n" or "\r").
std::vector<std::string> SplitLines(const std::string& text);
// Lines as rows of at most width characters (bytes): a longer line is broken after its last
// blank within the row, or cut where it has none.
std::vector<std::string> WrapLines(const std::vector<std::string>& lines, size_t width);

}  // namespace exchange
