/*
 * A 1-based text cursor (column, row) over the graphics framebuffer. Put draws each character as
 * one 8 x 14 cell through DrawConsoleGlyph and wraps past the last column. NewLine moves down a
 * row or scrolls the framebuffer, and ConsoleReadLine echoes keys from ReadKey through the same
 * cursor.
 */
#include "platform/display/console.h"

#include <algorithm>
#include <cstring>

#include "platform/display/graphics.h"
#include "platform/display/input.h"

namespace platform {

namespace {
constexpr int kCellWidth = 8;
constexpr int kCellHeight = 14;
constexpr int kForeground = 7;
constexpr int kBackground = 0;
int column = 1;
int row = 1;

// 25 rows of 14 pixels are exactly the 350 screen rows, so moving everything up by 14 pixel rows
// (one byte per pixel) and clearing the last 14 scrolls by one text line.
void ScrollUp() {
  auto& pixels = Pixels();
  std::memmove(pixels.data(), pixels.data() + kCellHeight * kScreenWidth,
               (kScreenHeight - kCellHeight) * kScreenWidth);
  std::fill(pixels.end() - kCellHeight * kScreenWidth, pixels.end(), kBackground);
}

void NewLine() {
  column = 1;
  if (row < kConsoleRows) {
    ++row;
  } else {
    ScrollUp();
  }
}

void Put(uint8_t ch) {
  switch (ch) {
    case '\r':
      column = 1;
      return;
    case '\n':
      NewLine();
      return;
    case '\b':
      column = std::max(1, column - 1);
      return;
    case '\a':
      return;
  }
  DrawConsoleGlyph((column - 1) * kCellWidth, (row - 1) * kCellHeight, ch, kForeground,
                   kBackground);
  if (++column > kConsoleColumns) NewLine();
}
}  // namespace

void ConsoleReset() {
  column = 1;
  row = 1;
}

void ConsoleGotoXY(int newColumn, int newRow) {
  column = std::clamp(newColumn, 1, kConsoleColumns);
  row = std::clamp(newRow, 1, kConsoleRows);
}

int ConsoleColumn() { return column; }
int ConsoleRow() { return row; }

void ConsoleWrite(std::string_view text) {
  for (char c : text) Put(static_cast<uint8_t>(c));
}

void ConsoleWriteLine(std::string_view text) {
  ConsoleWrite(text);
  NewLine();
}

std::string ConsoleReadLine(size_t maxLength) {
  std::string line;
  // This is checked before each read because, while unwinding, ReadKey only answers ESC, which
  // this loop ignores; the line typed so far is returned.
  while (!Unwinding()) {
    KeyPress key = ReadKey();
    if (key.ch == '\r') break;
    if (key.ch == '\b') {
      if (!line.empty()) {
        line.pop_back();
        Put('\b');
        Put(' ');
        Put('\b');
      }
    } else if (key.ch >= 32 && line.size() < maxLength) {
      line += static_cast<char>(key.ch);
      Put(key.ch);
    }
  }
  NewLine();
  return line;
}

}  // namespace platform
