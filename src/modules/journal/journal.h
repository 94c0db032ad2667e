#pragma once
// The entry point of the page books, the journal and the infobase.
#include <string_view>

namespace journal {

// The page book kept in fileName: the journal or the infobase.
void JournalLoop(std::string_view fileName);

// Puts the module's globals back to their start values.
void ResetJournalState();

}  // namespace journal
