/*
 * Checks ParseScript, which turns script text into one ScriptAction per line that is neither blank
 * nor a comment; each action keeps its kind, its arguments and the number of its source line.
 * Errors come back as a single "line N: ..." message. The tests also cover RunProgram refusing a
 * bad script before anything is written, and NamedKey turning a key name into its character and
 * scan code.
 */
#include "platform/backends/script.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/velmaro.h"
#include "platform/display/keymap.h"
#include "support/headless_session.h"
#include "support/temp_data_dir.h"

namespace {

using platform::ParseScript;
using platform::ScriptAction;

TEST(Script, EveryLineKind) {
  std::vector<ScriptAction> actions;
  std::string error;
  ASSERT_TRUE(
      ParseScript("# a comment\n"
                  "\n"
                  "key Enter Esc F10 Alt+X Ctrl+c KP. a\n"
                  "type Hé ~\r\n"
                  "click 620 5\n"
                  "hold 10 20 2\n"
                  "release\n"
                  "wait 450\n"
                  "screenshot out.png\n",
                  actions, error))
      << error;
  // There are nine lines, but the comment and the blank line give no action, which leaves seven.
  ASSERT_EQ(actions.size(), 7u);

  using K = platform::KeyPress;
  // Two keys count as equal when both their character and their scan code match.
  auto same = [](const std::vector<K>& keys, const std::vector<K>& want) {
    if (keys.size() != want.size()) return false;
    for (size_t i = 0; i < keys.size(); ++i)
      if (keys[i].ch != want[i].ch || keys[i].scan != want[i].scan) return false;
    return true;
  };
  EXPECT_EQ(actions[0].kind, ScriptAction::kKeys);
  // For example, Ctrl+c gives character 3 with scan 46, Alt+X gives character 0 with scan 45, and
  // KP. gives '.' with scan 83.
  EXPECT_TRUE(
      same(actions[0].keys, {{13, 28}, {27, 1}, {0, 68}, {0, 45}, {3, 46}, {'.', 83}, {'a', 30}}));
  EXPECT_EQ(actions[0].line, 3);
  // Each character that follows "type" becomes one key, the space included. The é has scan 0, and
  // the trailing "\r" of the CRLF ending adds no key.
  EXPECT_TRUE(same(actions[1].keys, {{'H', 35}, {130, 0}, {' ', 57}, {'~', 41}}));
  EXPECT_EQ(actions[2].kind, ScriptAction::kClick);
  EXPECT_EQ(actions[2].x, 620);
  EXPECT_EQ(actions[2].y, 5);
  // A click given without a button count gets buttons 1; the hold line names 2 explicitly.
  EXPECT_EQ(actions[2].buttons, 1u);
  EXPECT_EQ(actions[3].kind, ScriptAction::kHold);
  EXPECT_EQ(actions[3].buttons, 2u);
  EXPECT_EQ(actions[4].kind, ScriptAction::kRelease);
  EXPECT_EQ(actions[5].kind, ScriptAction::kWait);
  EXPECT_EQ(actions[5].ms, 450);
  EXPECT_EQ(actions[6].kind, ScriptAction::kScreenshot);
  EXPECT_EQ(actions[6].file, "out.png");
}

TEST(Script, BadLinesNameTheirLine) {
  struct Case {
    const char* script;
    const char* error;
  };
  const Case cases[] = {
      {"key Enter\nkey Bogus\n", "line 2: unknown key name 'Bogus'"},
      {"jump 1\n", "line 1: unknown action 'jump'"},
      {"\n\nclick 640 5\n", "line 3: coordinates must be whole numbers from 0 to 639 and 0 to 349"},
      {"click 5\n", "line 1: click needs X Y [BUTTONS]"},
      {"wait soon\n", "line 1: wait needs a number of milliseconds"},
      {"key\n", "line 1: key needs at least one key name"},
      {"release now\n", "line 1: release takes no arguments"},
      {"screenshot\n", "line 1: screenshot needs one file name"},
      {"key F13\n", "line 1: unknown key name 'F13'"},
  };
  for (const Case& c : cases) {
    std::vector<ScriptAction> actions;
    std::string error;
    EXPECT_FALSE(ParseScript(c.script, actions, error)) << c.script;
    EXPECT_EQ(error, c.error) << c.script;
  }
}

// The exit code is 1 and the data directory stays empty, because a parse error stops the run
// before the program starts and writes its files.
TEST(Script, BadScriptDoesNotStartTheProgram) {
  testsupport::TempDataDir dir;
  EXPECT_EQ(testsupport::RunProgram(dir, "key Enter\nkey Nope\n"), 1);
  EXPECT_TRUE(dir.FileNames().empty());
}

TEST(Script, NamedKeysFollowTheKeyboard) {
  struct Case {
    const char* name;
    int ch;
    int scan;
  };
  // Keypad names carry their digit with the scan code of the matching cursor key, so KP8 shares
  // scan 72 with Up. Alt+letter has character 0, and Ctrl+Y has character 25.
  const Case cases[] = {
      {"Backspace", 8, 14}, {"Tab", 9, 15},   {"Space", 32, 57}, {"Up", 0, 72},
      {"Down", 0, 80},      {"Left", 0, 75},  {"Right", 0, 77},  {"Home", 0, 71},
      {"End", 0, 79},       {"PgUp", 0, 73},  {"PgDn", 0, 81},   {"Ins", 0, 82},
      {"Del", 0, 83},       {"F1", 0, 59},    {"F12", 0, 134},   {"KP0", '0', 82},
      {"KP8", '8', 72},     {"KP2", '2', 80}, {"Alt+A", 0, 30},  {"Ctrl+Y", 25, 21},
      {"Z", 'Z', 44},       {"?", '?', 53},   {"1", '1', 2},     {"é", 130, 0},
  };
  for (const Case& c : cases) {
    auto key = platform::NamedKey(c.name);
    // ASSERT ends the test on an unknown name, before the optional is dereferenced.
    ASSERT_TRUE(key) << c.name;
    EXPECT_EQ(key->ch, c.ch) << c.name;
    EXPECT_EQ(key->scan, c.scan) << c.name;
  }
}

}  // namespace
