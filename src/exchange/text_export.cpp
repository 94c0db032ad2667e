/*
 * Lays each page out with PageLines and joins the pages that hold text into one string.
 */
#include "exchange/text_export.h"

#include "exchange/page_layout.h"

namespace exchange {

std::string BookText(const std::vector<store::PageRecord>& pages) {
  std::string out;
  for (size_t n = 0; n < pages.size(); ++n) {
    const std::vector<std::string> lines = PageLines(pages[n], kBookLineLength);
    if (lines.empty()) continue;
    if (!out.empty()) out += "\n";
    // The number comes from the page's index, so a skipped empty page leaves a gap in the
    // numbering.
    out += "--- Page " + std::to_string(n + 1) + " ---\n";
    for (const std::string& line : lines) out += line + "\n";
  }
  return out;
}

}  // namespace exchange
