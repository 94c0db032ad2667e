#pragma once
// Lines read from the terminal (or whatever standard input is) by the settings utility.
#include <string>

namespace platform {

bool StandardInputIsTerminal();
// One line of standard input without its line end; false at the end of the input. hidden turns
// the terminal's echo off while the line is typed.
bool ReadInputLine(std::string& line, bool hidden = false);

}  // namespace platform
