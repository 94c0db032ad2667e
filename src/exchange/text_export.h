#pragma once
// A book of pages as plain text.
#include <string>
#include <vector>

#include "store/records.h"

namespace exchange {

// Each page that holds text, under a line naming its number as the program shows it
// ("--- Page 3 ---"), its rows without trailing blanks; a blank line between pages.
std::string BookText(const std::vector<store::PageRecord>& pages);

}  // namespace exchange
