#pragma once
// The text the console shows on the screen, read back cell by cell.
#include <string>

namespace testsupport {

// Row (1-based) of the console as text, trailing blanks removed; a cell that shows no printable
// ASCII character in the console's colours reads as '?'.
std::string ConsoleLineText(int row);

}  // namespace testsupport
