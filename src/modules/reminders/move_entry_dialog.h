#pragma once
// The dialog that copies one record of a page file over another.
#include <cstdint>
#include <string_view>

namespace reminders {

// The black and red box that the delete and move questions are asked in; leaves colour 7.
void PromptBox();

// Asks for the record number (1-based) to overwrite with record sourceEntry (0-based) of
// fileName and, after a "y", copies it there. Only targets 1 .. store::pageCount - 1 are
// written: the last record of the file is never a target, and a number too large for 16 bits
// is refused rather than wrapped onto a record the user did not name.
void MoveEntryDialog(std::string_view fileName, int sourceEntry);

}  // namespace reminders
