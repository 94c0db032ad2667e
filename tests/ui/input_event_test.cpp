/*
 * Drives ui::WaitForInput and ui::ReadKeyDirect from scripted headless sessions and checks the
 * fields that each call leaves in the shared ui::InputEvent. A click is reported as keyChar 255,
 * with the button bits in buttons and the position in mouseX and mouseY. An extended key is
 * reported as keyChar 0, with its code in extCode. Mouse tests start through StartWithMouse, which
 * resets the mouse after the session starts. Once the script runs out, reads answer Esc until
 * platform::kUnwindBound is passed, and then platform::ExitProgram is thrown.
 */
#include "ui/input_event.h"

#include <gtest/gtest.h>

#include "platform/display/input.h"
#include "platform/runtime/backend.h"
#include "platform/runtime/host.h"
#include "support/headless_session.h"

namespace {

using testsupport::StartHeadless;
using ui::InputEvent;

// Clicks and holds in the scripts need a mouse, so the setup stops here if none is reported after
// the reset.
void StartWithMouse(const std::string& script) {
  StartHeadless(script);
  ui::ResetMouse();
  ASSERT_TRUE(ui::mousePresent);
}

TEST(WaitForInput, KeyBeatsAClickAndKeepsThePosition) {
  StartWithMouse("click 100 200\nhold 300 40\nkey x\nrelease\n");
  ui::WaitForInput();
  EXPECT_EQ(InputEvent.keyChar, 255);
  EXPECT_EQ(InputEvent.buttons, 1);
  EXPECT_EQ(InputEvent.mouseX, 100);
  EXPECT_EQ(InputEvent.mouseY, 200);
  // The button is down at (300, 40) and a key arrives: the key is the event.
  ui::WaitForInput();
  ui::WaitForInput();
  // The key arrives with buttons 0, while the position stays at the held 300, 40.
  EXPECT_EQ(InputEvent.keyChar, 'x');
  EXPECT_EQ(InputEvent.buttons, 0);
  EXPECT_EQ(InputEvent.mouseX, 300);
  EXPECT_EQ(InputEvent.mouseY, 40);
}

TEST(WaitForInput, ExtendedKeysRightButtonAndIgnoredByte255) {
  StartWithMouse("key F5\nclick 10 10 2\nkey \u00a0 a\n");
  ui::WaitForInput();
  // An extended key gives keyChar 0 and its code in extCode; F5 is expected as 63.
  EXPECT_EQ(InputEvent.keyChar, 0);
  EXPECT_EQ(InputEvent.extCode, 63);
  ui::WaitForInput();
  EXPECT_EQ(InputEvent.keyChar, 255);
  EXPECT_EQ(InputEvent.buttons, 2);
  // Character 255 is read and the wait goes on.
  ui::WaitForInput();
  EXPECT_EQ(InputEvent.keyChar, 'a');
  EXPECT_EQ(InputEvent.extCode, 0);
}

TEST(WaitForInput, OnePressIsOneClick) {
  StartWithMouse("click 50 60\nkey b\n");
  ui::WaitForInput();
  EXPECT_EQ(InputEvent.buttons, 1);
  ui::WaitForInput();
  EXPECT_EQ(InputEvent.keyChar, 'b');
  EXPECT_EQ(InputEvent.buttons, 0);
}

// The button is held from 0 to 1050 ms, so repeats fall at 400 + 100k ms; the last is at 1000, and
// the next one, 1100, would come after the release.
TEST(WaitForInput, HoldingRepeatsAfterTheDelay) {
  StartWithMouse("hold 50 60\nwait 1050\nrelease\nkey z\n");
  std::vector<uint64_t> clicks;
  for (;;) {
    ui::WaitForInput();
    if (InputEvent.keyChar == 'z') break;
    ASSERT_EQ(InputEvent.buttons, 1);
    clicks.push_back(platform::ActiveBackend().NowMs());
  }
  // The press, then one click after 400 ms and one every 100 ms while held.
  EXPECT_EQ(clicks, (std::vector<uint64_t>{0, 400, 500, 600, 700, 800, 900, 1000}));
}

// No ResetMouse here, so the click is never reported and the first event is the key.
TEST(WaitForInput, WithoutAMouseOnlyKeysCount) {
  StartHeadless("click 50 60\nkey q\n");
  ui::WaitForInput();
  EXPECT_EQ(InputEvent.keyChar, 'q');
  EXPECT_EQ(InputEvent.buttons, 0);
}

TEST(ReadKeyDirect, GivesTheScanCodeAndDropsClicks) {
  StartWithMouse("click 50 60\nkey Enter\nkey c\n");
  ui::ReadKeyDirect();
  EXPECT_EQ(InputEvent.keyChar, 13);
  EXPECT_EQ(InputEvent.extCode, 28);
  // The click before Enter is never reported, since this wait already gets 'c'.
  ui::WaitForInput();
  EXPECT_EQ(InputEvent.keyChar, 'c');
}

TEST(Unwinding, EndOfScriptAnswersEscUntilTheBound) {
  StartWithMouse("key a\n");
  ui::WaitForInput();
  EXPECT_EQ(InputEvent.keyChar, 'a');
  for (int i = 0; i < 3; ++i) {
    ui::WaitForInput();
    EXPECT_EQ(InputEvent.keyChar, 27);
    EXPECT_EQ(InputEvent.buttons, 0);
  }
  EXPECT_TRUE(platform::Unwinding());
  // The loop reads kUnwindBound + 1 times, i running from 0 up to the bound inclusive.
  EXPECT_THROW(
      {
        for (int i = 0; i <= platform::kUnwindBound; ++i) ui::ReadKeyDirect();
      },
      platform::ExitProgram);
}

}  // namespace
