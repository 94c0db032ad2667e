/*
 * Drives the calculator headless with scripted keys and clicks, then compares the pixels of its
 * display region with a picture the test draws itself through the same graphics calls. Each Case
 * pairs a script with the kind of display expected. Expected turns that kind into a picture
 * through Value, Entry, Error or Blank, and ExpectDisplays runs the script and compares the two
 * pictures. Every expected picture is drawn on the live framebuffer and then taken back, so
 * building it never alters what the calculator left on screen. Settings and mouse are reset before
 * each run, so no case depends on another.
 */
#include "modules/calculator/calculator.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/display/graphics.h"
#include "shell/screen_checks.h"
#include "shell/settings.h"
#include "support/glyphs.h"
#include "support/headless_session.h"
#include "support/temp_data_dir.h"
#include "ui/input_event.h"

namespace {

// The display region that is compared and redrawn: its left and top corner, then its width and
// height in pixels.
constexpr int kDisplayLeft = 216;
constexpr int kDisplayTop = 88;
constexpr int kDisplayWidth = 201;
constexpr int kDisplayHeight = 23;

// Enters the calculator over a plain screen and plays the script; its end leaves the calculator.
void RunCalculator(const std::string& script) {
  testsupport::StartHeadless(script);
  // Default settings and a reset mouse keep one case's changes from reaching the next.
  shell::ConfigSettings = shell::DefaultSettings();
  ui::ResetMouse();
  calculator::Calculator();
}

std::string DisplayShown() {
  return test_support::ScreenPicture(kDisplayLeft, kDisplayTop, kDisplayWidth, kDisplayHeight);
}

// The display as it should look with texts drawn on its light grey.
struct DisplayText {
  int x;
  std::string text;
  int color;
};
// Saves the framebuffer, paints the display's background and the given texts, captures the region,
// then puts the saved pixels back. C++ leaves unspecified which of its two comparison arguments
// ExpectDisplays evaluates first, and this restore is what makes either order give the same
// result.
std::string DisplayWith(std::initializer_list<DisplayText> texts) {
  const platform::Framebuffer shown = platform::Pixels();
  platform::SetFillStyle(1, 7);
  // Bar takes inclusive corners, hence the minus ones: 216 to 416 across, 88 to 110 down.
  platform::Bar(kDisplayLeft, kDisplayTop, kDisplayLeft + kDisplayWidth - 1,
                kDisplayTop + kDisplayHeight - 1);
  for (const DisplayText& text : texts) {
    platform::SetColor(text.color);
    // Every text sits on the same row, y 96; only x differs.
    platform::OutTextXY(text.x, 96, text.text);
  }
  std::string picture = DisplayShown();
  platform::Pixels() = shown;
  return picture;
}

// Right-aligns within width: "5.00" in 10 becomes six spaces and then 5.00. Text that is already
// as wide or wider comes back as it is.
std::string PadLeft(const std::string& text, size_t width) {
  return text.size() < width ? std::string(width - text.size(), ' ') + text : text;
}

// A shown value: two decimals right-aligned in ten characters, then the operator, if any.
std::string Value(const std::string& text, char op = 0) {
  if (op == 0) return DisplayWith({{320, PadLeft(text, 10), 0}});
  return DisplayWith({{320, PadLeft(text, 10), 0}, {403, std::string(1, op), 0}});
}
// An entry is right-aligned in twelve characters from x 304. The thirteen-character case is wider
// than that, so it is drawn unpadded from the same x.
std::string Entry(const std::string& typed) { return DisplayWith({{304, PadLeft(typed, 12), 0}}); }
std::string Error() { return DisplayWith({{256, "     ERROR", 4}}); }
std::string Blank() { return DisplayWith({}); }

enum class Shows { kValue, kEntry, kError, kBlank };
struct Case {
  const char* name;
  std::string script;
  Shows shows;
  std::string text = "";
  char op = 0;
};

// kBlank has no return of its own in the switch; it falls out to Blank.
std::string Expected(const Case& c) {
  switch (c.shows) {
    case Shows::kValue:
      return Value(c.text, c.op);
    case Shows::kEntry:
      return Entry(c.text);
    case Shows::kError:
      return Error();
    case Shows::kBlank:
      break;
  }
  return Blank();
}

void ExpectDisplays(const Case& c) {
  SCOPED_TRACE(c.name);
  RunCalculator(c.script);
  EXPECT_EQ(shell_tests::FirstDifference(DisplayShown(), Expected(c)), "");
}

// The results pin the calculator's own rules rather than ordinary precedence: 2+3*4= shows 20.00,
// yet 2*3+4= shows 6.00. An entry holds thirteen characters. A fourteenth is an error, and a
// fifteenth digit starts a new entry.
TEST(Calculator, ArithmeticShowsTheResultOfTheLastKey) {
  const Case cases[] = {
      {"2 + 3 =", "type 2+3=", Shows::kValue, "5.00"},
      {"2 + 3 - 1 =", "type 2+3-1=", Shows::kValue, "4.00"},
      {"2 * 3 =", "type 2*3=", Shows::kValue, "6.00"},
      {"2 + 3 * 4 =", "type 2+3*4=", Shows::kValue, "20.00"},
      {"2 * 3 + 4 = drops the 3", "type 2*3+4=", Shows::kValue, "6.00"},
      {"9 / 3 / 3 =", "type 9/3/3=", Shows::kValue, "3.00"},
      {"5 - 8 =", "type 5-8=", Shows::kValue, "-3.00"},
      {"7 =", "type 7=", Shows::kValue, "7.00"},
      {"2 + 3 = * 4 = carries the result on", "type 2+3=*4=", Shows::kValue, "20.00"},
      {"2 + 3 = 4 + =", "type 2+3=4+=", Shows::kValue, "9.00"},
      {"1.5 + 1.25 =", "type 1.5+1.25=", Shows::kValue, "2.75"},
      {"1.2.3 + 1 = takes the malformed entry as 0", "type 1.2.3+1=", Shows::kValue, "1.00"},
      {"8 / 0 =", "type 8/0=", Shows::kError},
      {"after 8 / 0 =, 5 = adds to the kept dividend", "type 8/0=5=", Shows::kValue, "13.00"},
      {"after 8 / 0 =, 5 + 2 = drops the 5", "type 8/0=5+2=", Shows::kValue, "10.00"},
      {"+ right after = shows the empty entry", "type 2+3=+", Shows::kValue, "0.00", '+'},
      {"an operator shows the entry with it", "type 12.5*", Shows::kValue, "12.50", '*'},
      {"Enter is =", "type 2+3\nkey Enter", Shows::kValue, "5.00"},
      {"keys outside the classes are ignored", "type 2+x3 a\nkey Up Tab\ntype =", Shows::kValue,
       "5.00"},
      {"a digit shows the entry so far", "type 120.5", Shows::kEntry, "120.5"},
      {"thirteen characters fill the entry", "type 1234567890123", Shows::kEntry, "1234567890123"},
      {"a 14th digit is an error", "type 12345678901234", Shows::kError},
      {"an operator after 13 characters is an error", "type 1234567890123+", Shows::kError},
      {"the entry after a 14th digit starts afresh", "type 123456789012345", Shows::kEntry, "5"},
  };
  for (const Case& c : cases) ExpectDisplays(c);
}

TEST(Calculator, ExtendedKeysActByTheirCodes) {
  // Traced: Alt+N Alt+M Alt+C Alt+N Alt+B enter 12.10, Alt+X subtracts, 2 is typed, and F3 gives
  // 12.10 - 2 = 10.10. The second case is 10 / 2 = 5.00.
  const Case cases[] = {
      {"Alt+N Alt+M Alt+C Alt+N Alt+B are 1 2 . 1 0, Alt+X is -, F3 is =",
       "key Alt+N Alt+M Alt+C Alt+N Alt+B Alt+X\ntype 2\nkey F3", Shows::kValue, "10.10"},
      {"Alt+V is /", "key Alt+N Alt+B Alt+V Alt+M F3", Shows::kValue, "5.00"},
      {"F9 clears", "type 9+9\nkey F9\ntype 2+3=", Shows::kValue, "5.00"},
  };
  for (const Case& c : cases) ExpectDisplays(c);
}

// The clear region is a band from x 10 to x 63 at any height, and only the first button clears in
// it.
TEST(Calculator, ClearKeysAndTheClearRegion) {
  // Without a clear, 9 + 92 + 3 = would show 104.00.
  const Case cases[] = {
      {"C", "type 9+9C2+3=", Shows::kValue, "5.00"},
      {"c", "type 9+9c2+3=", Shows::kValue, "5.00"},
      {"F9", "type 9+9\nkey F9\ntype 2+3=", Shows::kValue, "5.00"},
      {"the CLEAR button", "type 9+9\nclick 30 23\ntype 2+3=", Shows::kValue, "5.00"},
      {"any height inside the band", "type 9+9\nclick 10 300\ntype 2+3=", Shows::kValue, "5.00"},
      {"right edge inside", "type 9+9\nclick 63 150\ntype 2+3=", Shows::kValue, "5.00"},
      {"x = 9 is outside", "type 9+9\nclick 9 23\ntype 2+3=", Shows::kValue, "104.00"},
      {"x = 64 is outside", "type 9+9\nclick 64 23\ntype 2+3=", Shows::kValue, "104.00"},
      {"the right button does not clear", "type 9+9\nclick 30 23 2\ntype 2+3=", Shows::kValue,
       "104.00"},
      {"a clear blanks the display", "type 12+34C", Shows::kBlank},
  };
  for (const Case& c : cases) ExpectDisplays(c);
}

// Clicks a 4 by 4 grid of points over the pictured keys between 2+ and 3=. Seeing 5.00 means none
// of the sixteen clicks entered anything.
TEST(Calculator, ThePicturedKeysAreOnlyAPicture) {
  std::string clicks;
  for (int x : {235, 285, 335, 387}) {
    for (int y : {145, 185, 220, 255})
      clicks += "click " + std::to_string(x) + " " + std::to_string(y) + "\n";
  }
  ExpectDisplays({"every key clicked between 2 + and 3 =", "type 2+\n" + clicks + "type 3=",
                  Shows::kValue, "5.00"});
}

TEST(Calculator, LeavesOnEscOrItsRegionWithTheEventCleared) {
  // What follows the leaving input is not the calculator's: 4 = would show 7.00.
  const Case cases[] = {
      {"ESC", "type 2+3\nkey Esc\ntype 4=", Shows::kEntry, "3"},
      {"a click on ESC", "type 2+3\nclick 620 5\ntype 4=", Shows::kEntry, "3"},
      {"x = 600 is outside", "type 2+3\nclick 600 5\ntype =", Shows::kValue, "5.00"},
      {"y = 13 is outside", "type 2+3\nclick 620 13\ntype =", Shows::kValue, "5.00"},
  };
  for (const Case& c : cases) {
    // ExpectDisplays returns once the calculator leaves, and the input after that is not the
    // calculator's, so the display still shows the entry 3.
    ExpectDisplays(c);
    // After leaving, the shared input event must be empty, both its key and its buttons.
    EXPECT_EQ(ui::InputEvent.keyChar, 0) << c.name;
    EXPECT_EQ(ui::InputEvent.buttons, 0) << c.name;
  }
}

TEST(Calculator, AResultBeyondTheNumberRangeShowsTheErrorAndTheCalculatorGoesOn) {
  // Twelve nines are the longest number an operator may follow.
  std::string script = "type 999999999999*999999999999=\n";
  // Thirty more multiplications by the twelve nines push the product past what the calculator can
  // hold.
  for (int i = 0; i < 30; ++i) script += "type *999999999999=\n";
  ExpectDisplays({"the product overflows", script, Shows::kError});
  // The same overflow followed by C shows that a clear ends the error state.
  ExpectDisplays({"and a clear starts afresh", script + "key C\ntype 2+3=", Shows::kValue, "5.00"});
}

// Fills the whole 640 by 350 screen with colour 6 and sets the bar colours, so each probe can tell
// the calculator's drawing from what was already there.
TEST(Calculator, DrawsItselfOverTheCallersScreen) {
  testsupport::StartHeadless("");
  shell::ConfigSettings = shell::DefaultSettings();
  shell::ConfigSettings.titleBarColor = 3;
  shell::ConfigSettings.menuBarColor = 5;
  platform::SetFillStyle(1, 6);
  platform::Bar(0, 0, 639, 349);
  calculator::Calculator();
  struct Point {
    const char* what;
    int x, y, color;
  };
  const Point points[] = {
      {"the caller's screen around it", 100, 200, 6},
      {"the caller's screen below the shadow", 300, 301, 6},
      {"the shadow", 455, 295, 0},
      {"the body", 195, 285, 8},
      {"the frame of the display", 215, 100, 0},
      {"the outer frame", 200, 200, 7},
      {"the frame of key 0", 220, 255, 7},
      {"the frame of key +", 405, 250, 7},
      {"inside key +", 390, 262, 8},
      {"the top bar", 150, 5, 3},
      {"the line at 25", 25, 5, 0},
      {"the line at 600", 600, 5, 0},
      {"the menu bar", 300, 25, 5},
      {"the CLEAR button's face", 50, 20, 7},
      {"between the bars", 300, 12, 6},
  };
  for (const Point& point : points) {
    EXPECT_EQ(platform::GetPixel(point.x, point.y), point.color) << point.what;
  }
  // With no input, the display is the empty background.
  EXPECT_EQ(shell_tests::FirstDifference(DisplayShown(), Blank()), "");
}

TEST(Calculator, F1OnTheMainScreenOpensIt) {
  testsupport::TempDataDir dir;
  const std::string shot = dir.PathOf("calc.png").string();
  // Runs the whole program, where F1 opens the calculator, and keeps a screenshot. The screenshot
  // is then loaded into a fresh headless framebuffer, so the same display comparison applies.
  ASSERT_EQ(testsupport::RunProgram(dir, "key F1\ntype 2+3=\nscreenshot " + shot + "\n"), 0);
  const auto screen = shell_tests::ReadScreenshot(shot);
  ASSERT_TRUE(screen.has_value());
  testsupport::StartHeadless("");
  platform::Pixels() = *screen;
  EXPECT_EQ(shell_tests::FirstDifference(DisplayShown(), Value("5.00")), "");
}

}  // namespace
