#pragma once
// The text console drawn into the graphics screen: 80 x 25 cells of 8 x 14 pixels.
#include <string>
#include <string_view>

namespace platform {

constexpr int kConsoleColumns = 80;
constexpr int kConsoleRows = 25;

void ConsoleReset();
// 1-based column and row; values outside the screen are clamped.
void ConsoleGotoXY(int column, int row);
int ConsoleColumn();
int ConsoleRow();
void ConsoleWrite(std::string_view text);
void ConsoleWriteLine(std::string_view text = {});
// Reads one line with echo; Backspace edits; Enter ends (and moves to the next line).
std::string ConsoleReadLine(size_t maxLength = 255);

}  // namespace platform
