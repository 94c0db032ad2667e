/*
 * Table-driven checks of how EditPage changes the page body under scripted keys, on the note and
 * appointment geometries. Each case builds a body with MakeBody from a fill and some lines, loads
 * it into store::CurrentPage, runs the editor until the script's end answers ESC, and compares the
 * result line by line with the old body overwritten by the lines expected to change, counting
 * beeps through platform::ToneCount. Further tests cover line insertion and deletion on a full
 * body, the insert mode every call starts in, and that the title and position 0 keep their bytes.
 */
#include "editing/page_editor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "editing_fixture.h"
#include "platform/runtime/host.h"
#include "store/record_file.h"
#include "ui/input_event.h"

namespace editing {
namespace {

using editing_test::Press;
using editing_test::Sample;
using editing_test::StartEditing;

// Text occupies positions 1..1500; with 54-character lines the last line, index 27, starts at 27 *
// 54 + 1 = 1459 and holds only 42 positions.
constexpr int kBodyEnd = 1500;

struct Geometry {
  uint8_t left, top, width, lastLine, firstLine;
  int LineLength() const { return width - 1; }
};
constexpr Geometry kNotePage{8, 6, 55, 17, 0};          // 54 x 18, rows 6..23
constexpr Geometry kAppointmentPage{10, 9, 50, 18, 4};  // 49 x 15, rows 9..23

// A line of the body: text, then pad up to the end of the line (and never past position 1500).
struct Line {
  int line;
  std::string text;
  char pad = ' ';
};

using Body = std::vector<uint8_t>;  // positions 0..1500

// Text longer than the line is kept and runs on into the next lines; shorter text is padded with
// pad to lineLength; anything past 1500 is dropped.
void Put(Body& body, const Line& put, int lineLength) {
  std::string bytes = put.text;
  bytes.resize(std::max<size_t>(bytes.size(), lineLength), put.pad);
  const int start = put.line * lineLength + 1;
  for (int i = 0; i < static_cast<int>(bytes.size()) && start + i <= kBodyEnd; ++i) {
    body[start + i] = static_cast<uint8_t>(bytes[i]);
  }
}

Body MakeBody(char fill, const std::vector<Line>& lines, int lineLength) {
  // Every position gets the fill first; position 0 is then set to 0, as ExpectBody requires.
  Body body(kBodyEnd + 1, static_cast<uint8_t>(fill));
  body[0] = 0;
  for (const Line& line : lines) Put(body, line, lineLength);
  return body;
}

void LoadPage(const Body& body) {
  // Clearing first also zeroes the title and the rest of the page.
  store::CurrentPage = {};
  std::copy(body.begin(), body.end(), store::CurrentPage.body);
}

// Copies positions 0..1500 back out of the page.
Body PageBody() { return Body(store::CurrentPage.body, store::CurrentPage.body + kBodyEnd + 1); }

// A line as readable text: code 0 shows as '~', other control codes as '^'.
std::string Shown(const Body& body, int line, int lineLength) {
  std::string text;
  // The upper bound is clamped to 1500 because the last line is short.
  for (int p = line * lineLength + 1; p <= std::min(kBodyEnd, (line + 1) * lineLength); ++p) {
    text += body[p] == 0 ? '~' : body[p] < 32 ? '^' : static_cast<char>(body[p]);
  }
  return text;
}

// Compares line by line so a failure names the lines that differ.
void ExpectBody(const Body& expected, const Body& actual, int lineLength) {
  EXPECT_EQ(actual[0], 0) << "position 0 is never written";
  for (int line = 0; line * lineLength + 1 <= kBodyEnd; ++line) {
    const int first = line * lineLength + 1;
    // The last line ends at 1500, not at a full line length.
    const int last = std::min(kBodyEnd, first + lineLength - 1);
    if (!std::equal(expected.begin() + first, expected.begin() + last + 1,
                    actual.begin() + first)) {
      ADD_FAILURE() << "line " << line << "\n  expected \"" << Shown(expected, line, lineLength)
                    << "\"\n  actual   \"" << Shown(actual, line, lineLength) << "\"";
    }
  }
}

void RunEditor(const Geometry& g) { EditPage(g.left, g.top, g.width, g.lastLine, g.firstLine); }

// One scripted run of EditPage; after lists only the lines that change, applied over the page
// before with Put, so every unlisted line must stay byte for byte.
struct EditCase {
  const char* name;
  Geometry geometry;
  char fill;               // every position of the page before the lines below
  std::vector<Line> page;  // the page before the edit
  std::string script;
  std::vector<Line> after;  // lines that differ afterwards
  // Tones the run must sound.
  int beeps = 0;
};

const std::string kZero(1, '\0');
// Runs of code 0, for lines whose zeros must survive between their text and a trailing space.
std::string Zeros(int n) { return std::string(n, '\0'); }

std::vector<EditCase> EditCases() {
  return {
      {"TypingBelowTheWarningColumnIsQuiet",
       kNotePage,
       0,
       {},
       "type " + Sample(52) + "\n",
       {{0, Sample(52), 0}},
       0},
      {"The53rdCharacterBeepsAndIsTyped",
       kNotePage,
       0,
       {},
       "type " + Sample(53) + "\n",
       {{0, Sample(53), 0}},
       1},
      {"FiftyFourCharactersFillTheLine",
       kNotePage,
       0,
       {},
       "type " + Sample(54) + "\n",
       {{0, Sample(54), 0}},
       1},
      {"The55thCharacterOnlyBeeps",
       kNotePage,
       0,
       {},
       "type " + Sample(55) + "\n",
       {{0, Sample(54), 0}},
       2},
      {"OverwriteStopsAtTheSameColumn",
       kNotePage,
       0,
       {},
       Press("Ins") + "type " + Sample(56) + "\n",
       {{0, Sample(54), 0}},
       3},
      {"RightStopsPastTheLastCharacterAndDelBlanksIt",
       kNotePage,
       ' ',
       {{0, Sample(54)}},
       Press("Right", 60) + "type Z\n" + Press("Del"),
       {{0, Sample(53)}},
       1},
      {"DelOnTheLastColumnLeavesASpace",
       kNotePage,
       ' ',
       {{0, Sample(54)}},
       Press("Right", 53) + Press("Del"),
       {{0, Sample(53)}}},
      {"DelPullsTheLineLeftAndEndsItWithASpace",
       kNotePage,
       0,
       {{0, "abcdef", 0}},
       Press("Right", 2) + Press("Del"),
       {{0, "abdef" + Zeros(48) + " ", 0}}},
      {"InsertPushesTheLastColumnOut",
       kNotePage,
       ' ',
       {{0, Sample(54)}},
       "type X\n",
       {{0, "X" + Sample(53)}}},
      {"OverwriteReplaces",
       kNotePage,
       ' ',
       {{0, "abcdef"}},
       Press("Ins") + "type XY\n",
       {{0, "XYcdef"}}},
      {"OverwriteEnterGoesToTheNextLineWithoutSplitting",
       kNotePage,
       0,
       {},
       Press("Ins") + "type ab\n" + Press("Enter") + "type c\n",
       {{0, "ab", 0}, {1, "c", 0}}},
      {"OverwriteEnterOnTheBottomRowStays",
       kNotePage,
       0,
       {},
       Press("Ins") + Press("Down", 17) + Press("Enter") + "type Q\n",
       {{17, "Q", 0}}},
      {"DownStopsOnTheBottomRow", kNotePage, 0, {}, Press("Down", 30) + "type Q\n", {{17, "Q", 0}}},
      {"UpAndLeftStopAtTheTopLeft",
       kNotePage,
       ' ',
       {},
       Press("Up") + Press("Left") + "type X\n",
       {{0, "X"}}},
      {"EnterSplitsTheLine",
       kNotePage,
       ' ',
       {{0, "hello world"}, {1, "second"}},
       Press("Right", 5) + Press("Enter") + "type X\n",
       {{0, "hello"}, {1, "X world"}, {2, "second"}}},
      {"EnterSplitsACodeZeroLineWithSpacesBehind",
       kNotePage,
       0,
       {{0, "hello world", 0}},
       Press("Right", 5) + Press("Enter"),
       {{0, "hello", ' '}, {1, " world" + Zeros(43), ' '}}},
      {"InsertEnterOnTheBottomRowPushesOnlyTheHiddenLines",
       kNotePage,
       ' ',
       {{17, "visible"}, {18, "hidden"}, {26, "lastfull"}, {27, "tail"}},
       Press("Down", 17) + Press("Right", 3) + Press("Enter") + "type Q\n",
       {{17, "visQible"}, {18, ""}, {19, "hidden"}, {26, ""}, {27, "lastfull"}}},
      {"BackspaceRemovesABlankLineOfSpaces",
       kNotePage,
       ' ',
       {{0, "first"}, {2, "third"}, {3, "fourth"}, {27, "end"}},
       Press("Down", 2) + Press("Backspace") + "type X\n",
       {{1, "Xthird"}, {2, "fourth"}, {3, ""}, {26, "end"}, {27, ""}}},
      {"BackspaceRemovesABlankLineOfCodeZero",
       kNotePage,
       0,
       {{0, "first", 0}, {2, "third", 0}, {27, "end", 0}},
       Press("Down", 2) + Press("Backspace") + "type X\n",
       {{1, "Xthird", 0}, {2, "", 0}, {26, "end" + Zeros(39), ' '}, {27, "", ' '}}},
      {"BackspaceFlowsTheLineIntoTrailingSpaces",
       kNotePage,
       ' ',
       {{0, Sample(50)}, {1, "123456789"}},
       Press("Down") + Press("Backspace") + "type X\n",
       {{0, Sample(50) + "X123"}, {1, "56789"}}},
      {"BackspaceJoinsShortLinesOfSpaces",
       kNotePage,
       ' ',
       {{0, "abc"}, {1, "def"}},
       Press("Down") + Press("Backspace") + "type X\n",
       {{0, "abcXdef"}, {1, ""}}},
      {"TrailingCodeZeroIsNoRoomForTheJoin",
       kNotePage,
       0,
       {{0, "abc", 0}, {1, "def", 0}},
       Press("Down") + Press("Backspace") + "type X\n" + Press("Backspace"),
       {{0, "abc" + Zeros(50) + " ", 0}},
       1},
      {"BackspaceOnTheTopLeftDoesNothing",
       kNotePage,
       ' ',
       {{0, "abc"}},
       Press("Backspace") + "type X\n",
       {{0, "Xabc"}}},
      {"BackspaceDeletesBeforeTheCursor",
       kNotePage,
       ' ',
       {{0, "abcdef"}},
       Press("Right", 3) + Press("Backspace") + "type X\n",
       {{0, "abXdef"}}},
      {"CtrlYClearsTheLineAndGoesToItsStart",
       kNotePage,
       0,
       {{0, "hello", 0}, {1, "next", 0}},
       Press("Right", 3) + Press("Ctrl+Y") + "type X\n",
       {{0, "X", ' '}}},
      {"CtrlDKeepsTheCursorOnItsRow",
       kNotePage,
       ' ',
       {{0, "a"}, {1, "b"}, {2, "c"}, {27, "z"}},
       Press("Down") + Press("Ctrl+D") + "type X\n",
       {{1, "Xc"}, {2, ""}, {26, "z"}, {27, ""}}},
      {"CtrlIKeepsTheCursorOnItsRowAndColumn",
       kNotePage,
       ' ',
       {{0, "a"}, {1, "b"}},
       Press("Down") + Press("Right") + Press("Ctrl+I") + "type X\n",
       {{1, " X"}, {2, "b"}}},
      {"TabAndExtendedKeysTypeTheirCharacterCodes",
       kNotePage,
       ' ',
       {},
       "type a\n" + Press("Tab") + Press("F2") + Press("Home") + Press("PgDn") + "type b\n",
       {{0, "a\t" + kZero + kZero + kZero + "b"}}},
      {"KeypadKeysWithNumLockEditAndMove",
       kNotePage,
       ' ',
       {{0, "abcd"}},
       Press("KP6") + Press("KP.") + Press("KP0") + "type X\n" + Press("KP2") + Press("KP5") +
           Press("KP8") + Press("KP4") + "type Y\n" + "key KP1 KP7 KP3 KP9\n",
       {{0, "aXY1739"}, {1, "  5"}}},
      {"CtrlFTypesCodeSix", kNotePage, ' ', {}, "type a\n" + Press("Ctrl+F"), {{0, "a\x06"}}},
      {"AppointmentDownStopsOnRow23",
       kAppointmentPage,
       0,
       {},
       Press("Down", 20) + "type Q\n",
       {{14, "Q", 0}}},
      {"AppointmentEnterStopsOnRow23",
       kAppointmentPage,
       0,
       {},
       Press("Ins") + Press("Enter", 20) + "type Q\n",
       {{14, "Q", 0}}},
      {"AppointmentLinesHold49Characters",
       kAppointmentPage,
       0,
       {},
       "type " + Sample(50) + "\n" + Press("Down") + Press("Left", 49) + "type Z\n",
       {{0, Sample(49), 0}, {1, "Z", 0}},
       2},
  };
}

// Prints a failing case by its name.
void PrintTo(const EditCase& c, std::ostream* os) { *os << c.name; }

class EditPageKeys : public ::testing::TestWithParam<EditCase> {};

TEST_P(EditPageKeys, LeaveTheExpectedBody) {
  const EditCase& c = GetParam();
  const int lineLength = c.geometry.LineLength();
  StartEditing(c.script);
  const Body before = MakeBody(c.fill, c.page, lineLength);
  LoadPage(before);
  // Only the tones sounded during the run count, as the difference from the count before it.
  const int tonesBefore = platform::ToneCount();

  RunEditor(c.geometry);

  Body expected = before;
  // Lines not listed in after keep the bytes of before.
  for (const Line& line : c.after) Put(expected, line, lineLength);
  ExpectBody(expected, PageBody(), lineLength);
  EXPECT_EQ(platform::ToneCount() - tonesBefore, c.beeps);
  // The script's end answers ESC, so the editor returns with ESC's key char 27 and extended code 1
  // in ui::InputEvent.
  EXPECT_EQ(ui::InputEvent.keyChar, 27);
  EXPECT_EQ(ui::InputEvent.extCode, 1);
}

// Names each instance after its case.
INSTANTIATE_TEST_SUITE_P(Cases, EditPageKeys, ::testing::ValuesIn(EditCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// Lines of the whole body in a cycle of letters: line L is all one letter.
Body FullPage(int lineLength) {
  Body body(kBodyEnd + 1, 0);
  for (int p = 1; p <= kBodyEnd; ++p)
    body[p] = static_cast<uint8_t>('A' + (p - 1) / lineLength % 26);
  return body;
}

TEST(EditPageLines, CtrlIOnAFullPageLosesTheLastLineAndCtrlDBringsBackSpaces) {
  const int lineLength = kNotePage.LineLength();
  const Body full = FullPage(lineLength);

  StartEditing(Press("Ctrl+I"));
  LoadPage(full);
  RunEditor(kNotePage);
  Body pushed(kBodyEnd + 1, 0);
  for (int p = 1; p <= kBodyEnd; ++p) pushed[p] = p <= lineLength ? ' ' : full[p - lineLength];
  ExpectBody(pushed, PageBody(), lineLength);

  StartEditing(Press("Ctrl+I") + Press("Ctrl+D"));
  LoadPage(full);
  RunEditor(kNotePage);
  Body restored = full;
  // Deleting the inserted line brings the text back, but the bytes that fell off return as spaces
  // from 1500 - 54 + 1 = 1447 on.
  std::fill(restored.begin() + kBodyEnd - lineLength + 1, restored.end(), ' ');
  ExpectBody(restored, PageBody(), lineLength);
}

TEST(EditPageLines, EveryCallStartsInInsertModeAtTheTopLeft) {
  // One script serves both calls: the first switches overwrite on, moves down and ends on Esc; the
  // second types X and then meets the script's end.
  StartEditing(Press("Ins") + Press("Down", 3) + Press("Esc") + "type X\n");
  LoadPage(MakeBody(' ', {{0, "abc"}}, 54));
  RunEditor(kNotePage);
  EXPECT_FALSE(InsertMode);
  RunEditor(kNotePage);
  EXPECT_TRUE(InsertMode);
  ExpectBody(MakeBody(' ', {{0, "Xabc"}}, 54), PageBody(), 54);
}

TEST(EditPageLines, TitleAndPositionZeroAreNeverTouched) {
  // A heavy mix of line insertions, typing past the line's end, joins, deletions and splits on a
  // full body, none of which may write the title or position 0.
  StartEditing(Press("Ctrl+I", 3) + "type " + Sample(60) + "\n" + Press("Backspace", 70) +
               Press("Ctrl+D", 30) + Press("Enter", 30));
  Body body = FullPage(54);
  LoadPage(body);
  // Set after LoadPage, which clears the title.
  std::memset(store::CurrentPage.title.bytes, 0xA5, sizeof store::CurrentPage.title.bytes);
  store::CurrentPage.body[0] = 0x5A;
  RunEditor(kNotePage);
  EXPECT_EQ(store::CurrentPage.body[0], 0x5A);
  EXPECT_TRUE(std::all_of(std::begin(store::CurrentPage.title.bytes),
                          std::end(store::CurrentPage.title.bytes),
                          [](uint8_t b) { return b == 0xA5; }));
}

}  // namespace
}  // namespace editing
