#pragma once
// The body of a page as lines of text: the page editor's fixed rows, one after the other.
#include <cstddef>
#include <string>
#include <vector>

#include "store/records.h"

namespace exchange {

// Row lengths of the pages: the note, journal, infobase, to-do and reminder pages with the 18
// rows their editor shows, and the appointment pages with their 15 visible rows.
inline constexpr size_t kBookLineLength = 54;
inline constexpr size_t kBookLines = 18;
inline constexpr size_t kAppointmentLineLength = 49;
inline constexpr size_t kAppointmentLines = 15;

// The rows of body positions 1 to 1500 in code page 437, each without its trailing blanks, without
// the blank rows at the end. Positions the screen shows blank (codes 0 and 6) are blanks.
std::vector<std::string> PageRows(const store::PageRecord& page, size_t lineLength);
// The same rows as UTF-8, each without its trailing blanks, without the
// blank rows at the end. Positions the screen shows blank (codes 0 and 6) are blanks.
std::vector<std::string> PageLines(const store::PageRecord& page, size_t lineLength);
// The same rows joined by "\n".
std::string PageText(const store::PageRecord& page, size_t lineLength);

// Writes rows into the body from position 1 on, clearing it first. False when there are more
// than maxRows rows (the rows beyond are left out) or a row is longer than lineLength.
bool FillBody(store::PageRecord& page, const std::vector<std::string>& rows, size_t lineLength,
              size_t maxRows);

}  // namespace exchange
