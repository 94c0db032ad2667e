#pragma once
// The phone book as comma-separated values.
#include <string>
#include <vector>

#include "exchange/card_layout.h"
#include "store/records.h"

namespace exchange {

// A header row of the kind's labels, then one row per card that is not free: the nine lines
// and the notes in one field. CR LF ends rows; a field with a comma, quote or line end is quoted.
// With byteOrderMark the text begins with one, for spreadsheet programs that take text without it
// for their own code page.
std::string CsvText(const std::vector<store::PhoneCard>& cards, BookKind kind,
                    bool byteOrderMark = false);

}  // namespace exchange
