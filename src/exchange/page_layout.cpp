/*
 * Maps a page record's fixed body to rows and back. PageRows cuts positions 1 to 1500 into rows of
 * the given length, PageLines and PageText decode those rows to UTF-8, and FillBody writes rows
 * into a cleared body at the same positions.
 */
#include "exchange/page_layout.h"

#include <algorithm>
#include <cstring>

#include "exchange/text_lines.h"
#include "platform/text/text_encoding.h"

namespace exchange {

namespace {
constexpr size_t kFirstPosition = 1;
constexpr size_t kLastPosition = 1500;
constexpr uint8_t kHiddenCharacter = 6;  // never drawn by the page views
}  // namespace

std::vector<std::string> PageRows(const store::PageRecord& page, size_t lineLength) {
  std::vector<std::string> rows;
  // With length 54, rows start at 1, 55, 109 and so on, giving 28 rows; the last starts at 1459
  // and holds only 42 positions, since end is capped at 1501.
  for (size_t start = kFirstPosition; start <= kLastPosition; start += lineLength) {
    const size_t end = std::min(start + lineLength, kLastPosition + 1);
    std::string row(reinterpret_cast<const char*>(page.body) + start, end - start);
    std::replace_if(
        row.begin(), row.end(), [](char ch) { return ch == 0 || ch == kHiddenCharacter; }, ' ');
    rows.push_back(TrimRight(std::move(row)));
  }
  while (!rows.empty() && rows.back().empty()) rows.pop_back();
  return rows;
}

std::vector<std::string> PageLines(const store::PageRecord& page, size_t lineLength) {
  std::vector<std::string> lines = PageRows(page, lineLength);
  for (std::string& line : lines) line = platform::DecodeCp437(line);
  return lines;
}

std::string PageText(const store::PageRecord& page, size_t lineLength) {
  std::string text;
  for (const std::string& line : PageLines(page, lineLength)) text += line + "\n";
  if (!text.empty()) text.pop_back();
  return text;
}

bool FillBody(store::PageRecord& page, const std::vector<std::string>& rows, size_t lineLength,
              size_t maxRows) {
  std::memset(page.body, 0, sizeof page.body);
  // Only whole rows inside the 1500 positions are written: with length 54, 1500 / 54 gives 27
  // rows, the last ending at position 1458.
  maxRows = std::min(maxRows, (kLastPosition + 1 - kFirstPosition) / lineLength);
  bool whole = rows.size() <= maxRows;
  for (size_t r = 0; r < rows.size() && r < maxRows; ++r) {
    const size_t length = std::min(rows[r].size(), lineLength);
    // A row longer than lineLength still has its first lineLength bytes written, but the result
    // becomes false.
    whole = whole && rows[r].size() <= lineLength;
    std::memcpy(page.body + kFirstPosition + r * lineLength, rows[r].data(), length);
  }
  return whole;
}

}  // namespace exchange
