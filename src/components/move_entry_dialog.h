#pragma once
// The dialog that copies one record of a page file over another.
#include <cstdint>
#include <optional>
#include <string_view>

namespace components {

// The black and red box that the delete and move questions are asked in; leaves colour 7.
void PromptBox();

// Asks for the record number (1-based) to overwrite with record sourceEntry (0-based) and for
// the go-ahead. After a "y", the record to overwrite (0-based), if the number names one of
// 1 .. recordCount - 1: the last record of the file is never a target, and a number is taken at
// its full size, never cut short onto a record the user did not name.
std::optional<int32_t> AskMoveTarget(int32_t sourceEntry, int32_t recordCount);

// AskMoveTarget on the page file fileName, then the copy.
void MoveEntryDialog(std::string_view fileName, int32_t sourceEntry);

}  // namespace components
