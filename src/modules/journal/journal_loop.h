#pragma once
#include <string_view>

namespace journal {

// The page book kept in fileName: the journal or the infobase.
void JournalLoop(std::string_view fileName);

}  // namespace journal
