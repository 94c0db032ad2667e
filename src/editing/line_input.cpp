/*
 * Edits one line of text on the screen and keeps it in EntryText. LineInput copies the start text
 * and lets a Field draw a cursor, then handles each key until one ends the input. Field::Finish
 * then erases the cursor and writes the length into byte 0. Characters live in EntryText bytes 1
 * to 80, each shown in an 8-pixel cell.
 */
#include "editing/line_input.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "platform/display/graphics.h"
#include "platform/display/keymap.h"
#include "shell/settings.h"
#include "ui/input_event.h"
#include "ui/primitives.h"

namespace editing {

store::ShortString<80> EntryText;
uint8_t LineInputEndKey = 0;
uint8_t LineInputMoveKey = 0;

namespace {
using ui::kEnter;
using ui::kEscape;

constexpr int kCapacity = 80;
constexpr int kLongestField = kCapacity - 1;
// Right arrow does nothing once the cursor's screen column passes 74.
constexpr int kLastRightColumn = 74;
constexpr uint8_t kSpace = 32;
constexpr uint8_t kBackspace = 8;
constexpr int kMovedCursorColor = 0;

class Field {
 public:
  Field(int column, int y, int maxLength, std::string_view initialText)
      : column_(column), y_(y), maxLength_(maxLength) {
    // Blanks every character byte, so the cells past the text redraw as spaces.
    std::fill(std::begin(EntryText.bytes) + 1, std::end(EntryText.bytes), kSpace);
    initialText = initialText.substr(0, kCapacity);
    std::copy(initialText.begin(), initialText.end(), std::begin(EntryText.bytes) + 1);
    length_ = static_cast<int>(initialText.size());
    // A start text longer than the field keeps maxLength - 1 characters, as many as typing allows:
    // maxLength 20 and 30 characters give length 19.
    if (length_ > maxLength_) length_ = std::max(maxLength_ - 1, 0);
    cursor_ = length_ + 1;
  }

  // False when the key ends the input.
  bool Handle(uint8_t ch, uint8_t scan) {
    // Ins does nothing here; the field always inserts.
    if (scan == platform::kScanIns) return true;
    // Enter and ESC go to LineInputEndKey and the navigation keys to LineInputMoveKey; the false
    // return stops LineInput's loop.
    if (ch == kEnter) return End(LineInputEndKey, kEnter);
    if (scan == platform::kScanDown) return End(LineInputMoveKey, scan);
    if (ch == kEscape) return End(LineInputEndKey, kEscape);
    if (scan == platform::kScanUp || scan == platform::kScanPgDn || scan == platform::kScanPgUp) {
      return End(LineInputMoveKey, scan);
    }
    if (scan == platform::kScanDel || ch == kBackspace) {
      Delete(scan == platform::kScanDel);
    } else if (scan == platform::kScanLeft) {
      if (cursor_ > 1) MoveCursor(cursor_ - 1);
    } else if (scan == platform::kScanRight) {
      // Past the end of the text, Right types a space, so the text grows by one.
      if (column_ + cursor_ - 1 > kLastRightColumn) return true;
      if (cursor_ <= length_) {
        MoveCursor(cursor_ + 1);
      } else {
        Type(kSpace);
      }
    } else if (scan != platform::kScanF1) {
      // F1 is the calculator's key elsewhere; here it must not type a character.
      Type(ch);
    }
    return true;
  }

  void DrawCursor(int color) const {
    const int x = CellX(cursor_);
    platform::SetColor(color);
    platform::Line(x, y_ + 8, x + 9, y_ + 8);
  }

  void Finish() const {
    DrawCursor(shell::ConfigSettings.pageColor);
    // Byte 0 takes the length only here, when the input ends.
    EntryText.bytes[0] = static_cast<uint8_t>(length_);
  }

 private:
  int CellX(int index) const { return 8 * (column_ + index - 1); }
  static uint8_t& At(int index) { return EntryText.bytes[index]; }

  static bool End(uint8_t& result, uint8_t key) {
    result = key;
    return false;
  }

  void DrawCell(int index) const {
    const int x = CellX(index);
    platform::SetFillStyle(ui::kSolidFill, shell::ConfigSettings.pageColor);
    platform::Bar(x, y_, x + 7, y_ + 9);
    const char text = static_cast<char>(At(index));
    platform::SetColor(shell::ConfigSettings.pageTextColor);
    platform::OutTextXY(x, y_, std::string_view(&text, 1));
  }

  void RedrawFrom(int index) const {
    for (int i = index; i <= maxLength_; ++i) DrawCell(i);
  }

  void MoveCursor(int index) {
    DrawCursor(shell::ConfigSettings.pageColor);
    cursor_ = index;
    DrawCursor(kMovedCursorColor);
  }

  // Backspace takes the character before the cursor, Del the one under it; neither acts on the
  // first cell.
  void Delete(bool underCursor) {
    if (cursor_ == 1) return;
    if (underCursor && cursor_ == length_ + 1) return;
    DrawCursor(shell::ConfigSettings.pageColor);
    if (!underCursor) --cursor_;
    // The rest of the field shifts left one cell, the last cell becomes a space, and the cells
    // from the cursor on are redrawn.
    for (int i = cursor_; i < maxLength_; ++i) At(i) = At(i + 1);
    At(maxLength_) = kSpace;
    --length_;
    RedrawFrom(cursor_);
    DrawCursor(shell::ConfigSettings.pageTextColor);
  }

  void Type(uint8_t ch) {
    // Typing at cell maxLength is refused, so with maxLength 20 the cursor stops at 20 after 19
    // characters.
    if (cursor_ >= maxLength_) return;
    if (cursor_ <= length_) {
      // Inside the text, the bytes from the cursor shift right one place and the byte at maxLength
      // is lost.
      for (int i = maxLength_; i > cursor_; --i) At(i) = At(i - 1);
      RedrawFrom(cursor_);
    }
    DrawCursor(shell::ConfigSettings.pageColor);
    At(cursor_) = ch;
    DrawCell(cursor_);
    ++cursor_;
    length_ = std::min(length_ + 1, maxLength_);
    DrawCursor(kMovedCursorColor);
  }

  int column_;
  int y_;
  int maxLength_;
  int length_ = 0;
  int cursor_ = 1;  // 1..length + 1
};

}  // namespace

void LineInput(uint16_t column, uint16_t y, uint16_t maxLength, std::string_view initialText) {
  LineInputEndKey = 0;
  LineInputMoveKey = 0;
  // The caller's text may lie in EntryText itself, which the field overwrites first.
  const std::string text(initialText);
  // maxLength is cut to 79 before the field sees it.
  Field field(column, y, std::min<int>(maxLength, kLongestField), text);
  field.DrawCursor(shell::ConfigSettings.pageTextColor);
  do {
    ui::ReadKeyDirect();
  } while (field.Handle(ui::InputEvent.keyChar, ui::InputEvent.extCode));
  field.Finish();
}

}  // namespace editing
