/*
 * Edits the body of store::CurrentPage as a grid of 9 by 12 pixel cells. EditPage builds a
 * TextArea from the caller's geometry and hands each key but ESC to an Editor. The Editor changes
 * the body through BodyAt and SetBodyAt and redraws the cells it touched. Line n of the area
 * starts at body position (n - top) × lineLength + 1, so inserting or removing a line shifts the
 * rest of the body up to position 1500. InsertMode is shared: EditPage turns it on, Ins toggles
 * it, and Enter and typing read it.
 */
#include "editing/page_editor.h"

#include <algorithm>
#include <string_view>

#include "platform/display/graphics.h"
#include "platform/display/keymap.h"
#include "shell/settings.h"
#include "store/record_file.h"
#include "ui/input_event.h"
#include "ui/primitives.h"

namespace editing {

bool InsertMode = true;

namespace {
using ui::kEnter;
using ui::kEscape;

constexpr int kFirstPosition = 1;
constexpr int kLastPosition = 1500;
// Column c, row r starts at pixel (9c, 12r).
constexpr int kCellWidth = 9;
constexpr int kCellHeight = 12;
constexpr uint8_t kSpace = 32;
constexpr uint8_t kHiddenCode = 6;  // never drawn by a whole-page draw
constexpr uint8_t kBackspace = 8;
// Ctrl+I, Ctrl+D and Ctrl+Y are told from Tab and other keys by their letters' scan codes.
constexpr uint8_t kCtrlI = 9;
constexpr uint8_t kScanI = 23;
constexpr uint8_t kCtrlD = 4;
constexpr uint8_t kScanD = 32;
constexpr uint8_t kCtrlY = 25;
constexpr uint8_t kScanY = 21;
constexpr int kExitCursorColor = 7;

// Every body access goes through these two, so no geometry a caller passes can lead outside
// positions 1..1500: positions beyond read as empty and take no writes.
uint8_t BodyAt(int position) {
  if (position < kFirstPosition || position > kLastPosition) return 0;
  return store::CurrentPage.body[position];
}

void SetBodyAt(int position, uint8_t ch) {
  if (position < kFirstPosition || position > kLastPosition) return;
  store::CurrentPage.body[position] = ch;
}

void FillRect(int x1, int y1, int x2, int y2, int color) {
  platform::SetFillStyle(ui::kSolidFill, color);
  platform::Bar(x1, y1, x2, y2);
}

void FillCell(int column, int row) {
  const int x = kCellWidth * column;
  const int y = kCellHeight * row;
  FillRect(x, y, x + 8, y + 9, shell::ConfigSettings.pageColor);
}

void DrawCell(int column, int row, uint8_t ch) {
  FillCell(column, row);
  const char text = static_cast<char>(ch);
  platform::SetColor(shell::ConfigSettings.pageTextColor);
  platform::OutTextXY(kCellWidth * column, kCellHeight * row, std::string_view(&text, 1));
}

void DrawCursorLine(int column, int row, int color) {
  const int x = kCellWidth * column;
  const int y = kCellHeight * row + 8;
  platform::SetColor(color);
  platform::Line(x, y, x + 9, y);
}

void DrawIndicator(int x, std::string_view text) {
  // A raised box 40 pixels wide in the menu bar, labelled in colour 1; EditPage clears both boxes
  // when it ends.
  ui::PushButton(x, 17, x + 40, 30, 1, 7, "    ");
  platform::SetColor(1);
  platform::OutTextXY(x + 5, 20, text);
}

void DrawEditIndicator() { DrawIndicator(500, "EDIT"); }
void DrawInsIndicator() { DrawIndicator(560, "INS"); }

struct TextArea {
  int left;
  int top;
  int width;       // cursor positions on a line
  int lineLength;  // characters on a line
  int bottom;      // screen row of the last line

  TextArea(uint8_t leftColumn, uint8_t topRow, uint8_t lineWidth, uint8_t lastLine,
           uint8_t firstLine)
      : left(leftColumn),
        top(topRow),
        width(lineWidth),
        lineLength(lineWidth - 1),
        bottom(topRow + lastLine - firstLine) {}

  // With lineLength 54, row top + 2 starts at position 109.
  int LineStart(int row) const { return (row - top) * lineLength + kFirstPosition; }
};

// Everything from start on moves down one line; what passes position 1500 is lost.
void OpenLine(int start, int lineLength) {
  if (lineLength < 1) return;
  // Copies from the end backward so no byte is overwritten before it is read. With start 55 and
  // lineLength 54, position 1500 takes 1446, and so on down to 109 taking 55; the old 1447 to 1500
  // are lost.
  for (int p = kLastPosition; p >= start + lineLength; --p) SetBodyAt(p, BodyAt(p - lineLength));
  for (int p = start; p < start + lineLength; ++p) SetBodyAt(p, kSpace);
}

// Everything after the line from start moves up over it; the freed tail becomes spaces.
void CloseLine(int start, int lineLength) {
  if (lineLength < 1) return;
  // Copies forward because the sources lie ahead; with lineLength 54, positions 1447 to 1500 end
  // as spaces.
  for (int p = start; p + lineLength <= kLastPosition; ++p) SetBodyAt(p, BodyAt(p + lineLength));
  for (int p = std::max(start, kLastPosition - lineLength + 1); p <= kLastPosition; ++p) {
    SetBodyAt(p, kSpace);
  }
}

void DrawArea(const TextArea& area) {
  for (int row = area.top; row <= area.bottom; ++row) {
    for (int column = 1; column <= area.lineLength; ++column) {
      const uint8_t ch = BodyAt(area.LineStart(row) + column - 1);
      const int screenColumn = area.left + column - 1;
      if (ch == kHiddenCode) {
        FillCell(screenColumn, row);
      } else {
        DrawCell(screenColumn, row, ch);
      }
    }
  }
}

class Editor {
 public:
  explicit Editor(const TextArea& area) : area_(area), row_(area.top) {}

  void DrawCursor() const {
    DrawCursorLine(ScreenColumn(), row_, shell::ConfigSettings.pageTextColor);
  }
  void EraseCursor() const {
    DrawCursorLine(ScreenColumn(), row_, shell::ConfigSettings.pageColor);
  }
  void DrawExitCursor() const { DrawCursorLine(ScreenColumn(), row_, kExitCursorColor); }

  // One key other than ESC; the cursor is erased before and drawn after, also where it stays.
  void Handle(uint8_t ch, uint8_t scan) {
    EraseCursor();
    if (scan == platform::kScanIns) {
      ToggleInsertMode();
    } else if (scan == platform::kScanDel) {
      DeleteUnderCursor();
    } else if (ch == kCtrlI && scan == kScanI) {
      OpenLine(LineStart(), area_.lineLength);
      Redraw();
    } else if (ch == kCtrlD && scan == kScanD) {
      CloseLine(LineStart(), area_.lineLength);
      Redraw();
    } else if (ch == kEnter && !InsertMode) {
      if (row_ < area_.bottom) MoveTo(row_ + 1, 1);
    } else if (ch == kEnter) {
      SplitLine();
    } else if (ch == kCtrlY && scan == kScanY) {
      ClearLine();
    } else if (scan == platform::kScanDown) {
      if (row_ < area_.bottom) ++row_;
    } else if (scan == platform::kScanUp) {
      if (row_ > area_.top) --row_;
    } else if (scan == platform::kScanRight) {
      if (column_ < area_.width) ++column_;
    } else if (scan == platform::kScanLeft) {
      if (column_ > 1) --column_;
    } else if (ch == kBackspace) {
      Backspace();
    } else {
      Type(ch);
    }
    DrawCursor();
  }

 private:
  int ScreenColumn() const { return area_.left + column_ - 1; }
  int LineStart() const { return area_.LineStart(row_); }
  int LineEnd() const { return LineStart() + area_.lineLength - 1; }
  int Position() const { return LineStart() + column_ - 1; }

  void MoveTo(int row, int column) {
    row_ = row;
    column_ = column;
  }

  void Redraw() const { DrawArea(area_); }

  // Cells of the cursor's line from column `from` to its end, every character drawn.
  void RedrawLineFrom(int from) const {
    for (int column = from; column <= area_.lineLength; ++column) {
      DrawCell(area_.left + column - 1, row_, BodyAt(LineStart() + column - 1));
    }
  }

  void ToggleInsertMode() {
    InsertMode = !InsertMode;
    if (InsertMode) {
      DrawInsIndicator();
    } else {
      FillRect(558, 15, 608, 34, shell::ConfigSettings.menuBarColor);
    }
  }

  void DeleteUnderCursor() {
    // Shifts the rest of the line left one byte and blanks the last byte. The redraw starts at
    // column lineLength at most, since column width has no cell.
    for (int p = Position(); p < LineEnd(); ++p) SetBodyAt(p, BodyAt(p + 1));
    SetBodyAt(LineEnd(), kSpace);
    RedrawLineFrom(std::min(column_, area_.lineLength));
  }

  void SplitLine() {
    // Opens a blank line below and moves the text from the cursor to the line's end onto it;
    // splitting at column 10 of a 54-character line carries 45 characters down.
    const int nextStart = LineStart() + area_.lineLength;
    OpenLine(nextStart, area_.lineLength);
    if (row_ >= area_.bottom) return;
    int target = nextStart;
    for (int p = Position(); p <= LineEnd(); ++p) {
      SetBodyAt(target++, BodyAt(p));
      SetBodyAt(p, kSpace);
    }
    MoveTo(row_ + 1, 1);
    Redraw();
  }

  void ClearLine() {
    for (int column = 1; column <= area_.lineLength; ++column) {
      SetBodyAt(LineStart() + column - 1, kSpace);
      FillCell(area_.left + column - 1, row_);
    }
    column_ = 1;
  }

  void Backspace() {
    // Position 1 is row top, column 1, so the branches below always have a line above.
    if (Position() <= kFirstPosition) return;
    if (column_ > 1) {
      --column_;
      DeleteUnderCursor();
    } else if (PreviousLineHasText()) {
      JoinWithPreviousLine();
    } else {
      CloseLine(LineStart() - area_.lineLength, area_.lineLength);
      MoveTo(row_ - 1, 1);
      Redraw();
    }
  }

  bool PreviousLineHasText() const {
    const int start = LineStart() - area_.lineLength;
    for (int p = start; p < LineStart(); ++p) {
      if (BodyAt(p) != kSpace && BodyAt(p) != 0) return true;
    }
    return false;
  }

  // The current line's text flows into the spaces that end the previous line (a trailing code 0 is
  // not one of them); lines below stay where they are.
  void JoinWithPreviousLine() {
    const int start = LineStart();
    const int previousStart = start - area_.lineLength;
    int trailingSpaces = 0;
    while (trailingSpaces < area_.lineLength && BodyAt(start - 1 - trailingSpaces) == kSpace) {
      ++trailingSpaces;
    }
    // With width 55 and a previous line of 40 characters and 14 spaces, joinColumn is 41. The
    // first 14 characters move up into columns 41 to 54, the rest shift left 14, and the cursor
    // lands at column 41.
    const int joinColumn = area_.width - trailingSpaces;
    for (int i = 0; i < trailingSpaces; ++i) {
      SetBodyAt(previousStart + joinColumn - 1 + i, BodyAt(start + i));
    }
    for (int i = 0; i < area_.lineLength; ++i) {
      const int from = i + trailingSpaces;
      SetBodyAt(start + i, from < area_.lineLength ? BodyAt(start + from) : kSpace);
    }
    MoveTo(row_ - 1, joinColumn);
    Redraw();
  }

  void Type(uint8_t ch) {
    // A beep two positions before the end warns; at column width typing is refused with a beep.
    if (column_ == area_.width - 2) ui::Beep();
    if (column_ >= area_.width) {
      ui::Beep();
      return;
    }
    if (InsertMode) {
      // Insert mode shifts the line right from the cursor, and the line's last character is lost.
      for (int p = LineEnd(); p > Position(); --p) SetBodyAt(p, BodyAt(p - 1));
      SetBodyAt(Position(), ch);
      RedrawLineFrom(column_);
    }
    DrawCell(ScreenColumn(), row_, ch);
    // In overwrite mode this write alone replaces the character.
    SetBodyAt(Position(), ch);
    ++column_;
  }

  TextArea area_;
  int row_;
  // Column within the line, 1..width; width stands just past the last character.
  int column_ = 1;
};

}  // namespace

void RedrawPageText(uint8_t left, uint8_t top, uint8_t width, uint8_t lastLine, uint8_t firstLine) {
  DrawArea(TextArea(left, top, width, lastLine, firstLine));
}

void EditPage(uint8_t left, uint8_t top, uint8_t width, uint8_t lastLine, uint8_t firstLine) {
  DrawEditIndicator();
  DrawInsIndicator();
  // Each call starts in insert mode, whatever the last call left.
  InsertMode = true;
  Editor editor(TextArea(left, top, width, lastLine, firstLine));
  editor.DrawCursor();
  for (;;) {
    ui::ReadKeyDirect();
    const uint8_t ch = ui::InputEvent.keyChar;
    const uint8_t scan = ui::InputEvent.extCode;
    // The key table's order: Ins, then ESC, then the rest in Handle.
    if (scan != platform::kScanIns && ch == kEscape) break;
    editor.Handle(ch, scan);
  }
  // Clears the EDIT and INS boxes and draws the exit cursor in colour 7.
  FillRect(498, 15, 545, 34, shell::ConfigSettings.menuBarColor);
  FillRect(558, 15, 605, 34, shell::ConfigSettings.menuBarColor);
  editor.DrawExitCursor();
  platform::SetColor(0);
}

}  // namespace editing
