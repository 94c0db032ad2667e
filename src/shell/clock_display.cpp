/*
 * Draws the current time once in a box made of three stacked panels with a rectangle border. The
 * hours, a colon and the minutes are drawn in the stroked font, followed by an AM or PM suffix. At
 * the end the text style goes back to the bitmap font at size 1, so text drawn later is not left
 * in the clock's large font.
 */
#include "shell/clock_display.h"

#include <string_view>

#include "platform/display/graphics.h"
#include "platform/runtime/clock.h"
#include "ui/primitives.h"

namespace shell {

namespace {
constexpr int kClockTextSize = 6;

// Twice, one pixel apart, which makes the thin stroked font read bold.
void BoldText(int x, int y, std::string_view text) {
  platform::OutTextXY(x, y, text);
  platform::OutTextXY(x + 1, y, text);
}
}  // namespace

std::string TwoDigitText(int n) {
  std::string text = std::to_string(n);
  // 5 becomes "05", and 10 stays "10".
  return text.size() == 1 ? "0" + text : text;
}

void ShowClock() {
  const platform::TimeOfDay now = platform::GetTime();
  ui::FillPanel(250, 145, 400, 185, 0, 0, ui::kSolidFill);
  ui::FillPanel(245, 140, 395, 180, 4, 4, ui::kSolidFill);
  ui::FillPanel(260, 150, 380, 170, 7, 7, ui::kSolidFill);
  platform::SetColor(0);
  platform::Rectangle(260, 150, 380, 170);
  platform::SetTextStyle(platform::kStrokedFont, kClockTextSize);

  // Hour 0 shows as 12 AM, 12 as 12 PM, and 13 as 01 PM.
  const int hour12 = now.hour % 12 == 0 ? 12 : now.hour % 12;
  const std::string_view suffix = now.hour < 12 ? " AM" : " PM";
  BoldText(290, 152, TwoDigitText(hour12));
  platform::OutTextXY(313, 150, ":");
  BoldText(320, 152, TwoDigitText(now.minute));
  BoldText(340, 152, suffix);

  platform::SetTextStyle(platform::kBitmapFont, 1);
}

}  // namespace shell
