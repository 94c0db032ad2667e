/*
 * Drives LineInput through scripted keys on the headless backend and checks what it leaves behind:
 * the text in EntryText, which of LineInputEndKey and LineInputMoveKey was set, the last key in
 * ui::InputEvent, and the pixels of the field. Table cases from InputCases run through one
 * parameterised test, and each run sets the script with StartEditing before LineInput is called,
 * because LineInput reads its keys from that script. The screen test draws the field itself with
 * DrawField, records a frame at each key wait, and compares every frame with a picture built by
 * ExpectedField.
 */
#include "editing/line_input.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "editing_fixture.h"
#include "platform/display/graphics.h"
#include "support/glyphs.h"
#include "ui/input_event.h"

namespace editing {
namespace {

using editing_test::CellPicture;
using editing_test::kPageColor;
using editing_test::kPageTextColor;
using editing_test::Paste;
using editing_test::Press;
using editing_test::Sample;
using editing_test::StartEditing;
using editing_test::StartRecording;
using test_support::ColorDigit;

// One scripted run of LineInput: the field's maximum length, the caller's text, the keys, and the
// text, end key and move key it must leave; column is the field's first screen column, in 8-pixel
// cells.
struct InputCase {
  const char* name;
  uint16_t maxLength;
  std::string initial;
  std::string script;  // the script's end answers ESC
  std::string result;
  // 13 when the field ends on Enter and 27 when it ends on ESC; 0 when a movement key ends it
  // instead.
  uint8_t endKey;
  // The extended code of the movement key that ends the field, as the cases pair them: 72 Up, 80
  // Down, 73 PgUp, 81 PgDn.
  uint8_t moveKey = 0;
  uint16_t column = 19;
};

// A one-character string holding code 0, so expectations can spell out the zeros that extended
// keys type.
const std::string kZero(1, '\0');

// Worked examples: at maximum 10 an initial text of 10 comes back whole but one of 15 is cut to 9;
// with column 69 and "abcde" the cursor past the text sits on screen column 69 + 5 = 74, where
// Right still appends a space, while from column 70 Right is ignored; in Keypad4And6Move the last
// two KP6 presses reach the end of "abXc" and then append a space, and the script's end gives 27.
std::vector<InputCase> InputCases() {
  return {
      {"TypingStopsOneShortOfTheMaximum", 62, "", "type " + Sample(62) + "\n" + Press("Enter"),
       Sample(61), 13},
      {"AFullInitialTextComesBackWhole", 10, Sample(10), Press("Enter"), Sample(10), 13},
      {"AnOverlongInitialTextIsCut", 10, Sample(15), Press("Enter"), Sample(9), 13},
      {"RightAtTheEndAppendsASpace", 10, "ab", Press("Right") + "type c\n" + Press("Enter"), "ab c",
       13},
      {"RightAtTheLimitAppendsNothing", 3, "ab", Press("Right") + Press("Enter"), "ab", 13},
      {"RightIsIgnoredPastScreenColumn74", 10, "abcde", Press("Right") + Press("Enter"), "abcde",
       13, 0, 70},
      {"RightWorksUpToScreenColumn74", 10, "abcde", Press("Right") + Press("Enter"), "abcde ", 13,
       0, 69},
      {"EscKeepsTheEdit", 10, "ab", "type c\n" + Press("Esc"), "abc", 27},
      {"UpKeepsTheEdit", 10, "ab", "type c\n" + Press("Up"), "abc", 0, 72},
      {"DownEnds", 10, "ab", Press("Down") + "type c\n", "ab", 0, 80},
      {"PgDnEnds", 10, "ab", Press("PgDn"), "ab", 0, 81},
      {"PgUpEnds", 10, "ab", Press("PgUp"), "ab", 0, 73},
      {"BackspaceAndDelDoNothingOnTheFirstCell", 10, "abc",
       Press("Left", 3) + Press("Backspace") + Press("Del") + Press("Enter"), "abc", 13},
      {"DelTakesTheMiddleCharacter", 10, "abc", Press("Left", 2) + Press("Del") + Press("Enter"),
       "ac", 13},
      {"DelAtTheEndDoesNothing", 10, "abc", Press("Del") + Press("Enter"), "abc", 13},
      {"BackspaceTakesTheCharacterBefore", 10, "abc",
       Press("Left") + Press("Backspace") + "type X\n" + Press("Enter"), "aXc", 13},
      {"InsertingIntoAFullTextLosesItsLastCharacter", 5, "abcde",
       Press("Left", 2) + "type X\n" + Press("Enter"), "abcXd", 13},
      {"NothingIsTypedOnTheLastCell", 5, "abcde", Press("Left") + "type X\n" + Press("Enter"),
       "abcde", 13},
      {"ExtendedKeysTypeCodeZero", 10, "a", Press("Home") + Press("End") + Press("Enter"),
       "a" + kZero + kZero, 13},
      {"InsIsIgnored", 10, "ab", Press("Ins") + "type c\n" + Press("Enter"), "abc", 13},
      {"F1NeitherTypesNorMovesTheCursor", 10, "ab",
       Press("Left") + Press("F1") + "type X\n" + Press("F1") + Press("Enter"), "aXb", 13},
      {"Keypad2EndsLikeDown", 10, "ab", Press("KP2"), "ab", 0, 80},
      {"Keypad8EndsLikeUp", 10, "ab", Press("KP8"), "ab", 0, 72},
      {"Keypad3EndsLikePgDn", 10, "ab", Press("KP3"), "ab", 0, 81},
      {"Keypad9EndsLikePgUp", 10, "ab", Press("KP9"), "ab", 0, 73},
      {"Keypad4And6Move", 10, "abc", Press("KP4", 2) + Press("KP6") + "type X\n" + Press("KP6", 2),
       "abXc ", 27},
      {"KeypadPeriodDeletes", 10, "abc", Press("KP4") + Press("KP.") + Press("Enter"), "ab", 13},
      {"Keypad0IsIgnored", 10, "abc", Press("KP0") + Press("Enter"), "abc", 13},
      {"Keypad1And5And7Type", 10, "", "key KP1 KP5 KP7\n" + Press("Enter"), "157", 13},
  };
}

// Lets gtest print a failing case by its name instead of as the raw bytes of the struct.
void PrintTo(const InputCase& c, std::ostream* os) { *os << c.name; }

class LineInputKeys : public ::testing::TestWithParam<InputCase> {};

TEST_P(LineInputKeys, LeaveTheTextAndTheEndingKey) {
  const InputCase& c = GetParam();
  StartEditing(c.script);
  // Both outputs start at 99, a value no case expects, so an output LineInput leaves unwritten
  // shows up as a failure.
  LineInputEndKey = 99;
  LineInputMoveKey = 99;

  LineInput(c.column, 100, c.maxLength, c.initial);

  EXPECT_EQ(EntryText.Text(), c.result);
  EXPECT_EQ(LineInputEndKey, c.endKey);
  EXPECT_EQ(LineInputMoveKey, c.moveKey);
}

// Names each instance after its case, so every name must stay a valid test identifier of letters
// and digits.
INSTANTIATE_TEST_SUITE_P(Cases, LineInputKeys, ::testing::ValuesIn(InputCases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LineInputEnd, TheLastKeyStaysInTheInputEvent) {
  struct Ending {
    const char* key;
    uint8_t keyChar;
    uint8_t extCode;
  };
  // The ending key stays in ui::InputEvent as read: the keypad digits keep their digit as keyChar,
  // while their extended codes (80 for KP2, 73 for KP9) are those of Down and PgUp.
  for (const Ending& ending : {Ending{"Enter", 13, 28}, Ending{"Esc", 27, 1}, Ending{"Down", 0, 80},
                               Ending{"KP2", '2', 80}, Ending{"KP9", '9', 73}}) {
    StartEditing(Press(ending.key));
    LineInput(19, 100, 10, "");
    EXPECT_EQ(ui::InputEvent.keyChar, ending.keyChar) << ending.key;
    EXPECT_EQ(ui::InputEvent.extCode, ending.extCode) << ending.key;
  }
}

TEST(LineInputEnd, CallerTextMayBeEntryTextItself) {
  StartEditing("type X\n" + Press("Enter"));
  EntryText.Assign("abc");
  // The caller's text points at EntryText's own bytes 1..3 (byte 0 holds the length), so LineInput
  // must take in "abc" before it overwrites EntryText.
  LineInput(19, 100, 10, std::string_view(reinterpret_cast<const char*>(EntryText.bytes + 1), 3));
  EXPECT_EQ(EntryText.Text(), "abcX");
}

// Field for the screen test: six cells of 8 pixels from screen column 10 (pixel 80), on pixel rows
// 100..109.
constexpr int kColumn = 10;
constexpr int kY = 100;
constexpr int kMaxLength = 6;

// The field as the caller draws it: each of the maxLength cells on the page colour.
void DrawField(const std::string& text) {
  for (int i = 0; i < kMaxLength; ++i) {
    const int x = 8 * (kColumn + i);
    platform::SetFillStyle(1, kPageColor);
    platform::Bar(x, kY, x + 7, kY + 9);
    platform::SetColor(kPageTextColor);
    if (i < static_cast<int>(text.size())) platform::OutTextXY(x, kY, text.substr(i, 1));
  }
}

// Reads the field's 10 pixel rows from a frame as colour digits, covering the six cells plus 10
// pixels to their right, so anything drawn just past the field, such as an underline, is caught.
std::string FieldPicture(const platform::Framebuffer& frame) {
  std::string picture;
  for (int y = kY; y < kY + 10; ++y) {
    for (int x = 8 * kColumn; x < 8 * (kColumn + kMaxLength) + 10; ++x) {
      picture += ColorDigit(frame[y * platform::kScreenWidth + x]);
    }
    picture += '\n';
  }
  return picture;
}

// Cells of text (padded with blanks to the field's length), with the cursor under cell `cursor`
// (1-based) in cursorColor, or no cursor when cursor is 0.
std::string ExpectedField(const std::string& text, int cursor, int cursorColor) {
  std::string picture;
  // Everything starts black (digit 0), which the 10 extra columns must stay.
  for (int row = 0; row < 10; ++row) picture += std::string(8 * kMaxLength + 10, '0') + '\n';
  for (int i = 0; i < kMaxLength; ++i) {
    const uint8_t ch = i < static_cast<int>(text.size()) ? text[i] : ' ';
    Paste(picture, CellPicture(ch, kPageTextColor, kPageColor, 8, 10), 8 * i, 0);
  }
  if (cursor > 0) {
    // The cursor is a 10-pixel line on the cell's pixel row 8, so it reaches two pixels into the
    // next cell.
    Paste(picture, std::string(10, ColorDigit(cursorColor)) + '\n', 8 * (cursor - 1), 8);
  }
  return picture;
}

TEST(LineInputScreen, CursorColoursFollowTheKeyAndTheCursorIsGoneAtTheEnd) {
  // Three keys (Left, Backspace and the typed x), so with the script's end there are four frames.
  auto frames = StartRecording(Press("Left") + Press("Backspace") + "type x\n");
  DrawField("ab");
  LineInput(kColumn, kY, kMaxLength, "ab");
  ASSERT_EQ(frames->size(), 4u);

  // Worked frames: at entry the cursor sits past "ab" in the text colour; after Left it is under
  // 'b' in colour 0; Backspace takes 'a' and blanks the freed cell, cursor back in the text
  // colour; x goes in before 'b' with the cursor in colour 0 again; after ESC no underline is left
  // anywhere.
  EXPECT_EQ(FieldPicture((*frames)[0]), ExpectedField("ab", 3, kPageTextColor)) << "at entry";
  EXPECT_EQ(FieldPicture((*frames)[1]), ExpectedField("ab", 2, 0)) << "after Left";
  EXPECT_EQ(FieldPicture((*frames)[2]), ExpectedField("b", 1, kPageTextColor)) << "after Backspace";
  EXPECT_EQ(FieldPicture((*frames)[3]), ExpectedField("xb", 2, 0)) << "after typing";
  EXPECT_EQ(FieldPicture(platform::Pixels()), ExpectedField("xb", 0, 0)) << "after ESC";
}

}  // namespace
}  // namespace editing
