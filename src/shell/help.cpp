#include "shell/help.h"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>

#include "platform/display/console.h"
#include "platform/display/graphics.h"
#include "platform/files/files.h"
#include "platform/runtime/host.h"
#include "ui/input_event.h"
#include "ui/primitives.h"

namespace shell {

std::array<uint8_t, kHelpTextSize> HelpText{};

namespace {
constexpr char kHelpFileName[] = "HELP.DAT";
constexpr uint8_t kCarriageReturn = 13;
constexpr uint8_t kLineFeed = 10;
// The page mark is followed by a header of three bytes that is not shown.
constexpr int kPageHeader = 3;
constexpr int kLast = kHelpTextSize - 1;
constexpr int kLeft = 50;
constexpr int kTop = 50;
constexpr int kLineHeight = 9;
constexpr int kCharWidth = 8;

void ReportMissingHelp() {
  HelpText.fill(kPageMark);
  platform::ConsoleGotoXY(16, 12);
  platform::ConsoleWrite("HELP.DAT FILE NOT FOUND IN CURRENT DIRECTORY");
  platform::ConsoleGotoXY(16, 14);
  platform::ConsoleWrite("     HELP SCREENS WILL NOT BE AVAILABLE");
  platform::ConsoleGotoXY(16, 16);
  platform::ConsoleWrite("       PRESS ANY KEY TO CONTINUE");
  ui::WaitForInput();
}

// The position of the page's mark, or past the text when the text has fewer pages.
int PageMark(int page) {
  int counter = 1;
  for (int i = 0; i <= kLast; ++i) {
    if (HelpText[i] != kPageMark) continue;
    if (counter == page) return i;
    ++counter;
  }
  return kHelpTextSize;
}

void DrawCharacter(int x, int y, uint8_t ch) {
  const char text = static_cast<char>(ch);
  platform::OutTextXY(x, y, std::string_view(&text, 1));
}
}  // namespace

void LoadHelp() {
  const std::string path = platform::ResourcePath(kHelpFileName);
  int error = 0;
  auto bytes =
      path.empty() ? std::nullopt : platform::ReadDataFileBytes(path, kHelpTextSize, &error);
  if (error == platform::kDiskReadError) platform::RuntimeError(error, platform::LastFileFailure());
  if (!bytes) return ReportMissingHelp();
  std::copy(bytes->begin(), bytes->end(), HelpText.begin());
}

void ShowHelp(int page) {
  ui::FillPanel(50, 60, 610, 320, 0, 0, ui::kSolidFill);
  ui::FillPanel(40, 50, 600, 310, 0, 7, ui::kSolidFill);
  platform::Rectangle(42, 52, 598, 308);
  // The first position of a page is drawn whatever it holds, even a mark; the text then runs
  // to the next mark, or to the end of the buffer when the file has none.
  int x = kLeft;
  int y = kTop;
  for (int p = PageMark(page) + kPageHeader + 1; p <= kLast;) {
    if (HelpText[p] == kCarriageReturn) {
      y += kLineHeight;
      x = kLeft;
      if (++p > kLast) break;
    }
    if (HelpText[p] != kLineFeed) DrawCharacter(x, y, HelpText[p]);
    ++p;
    x += kCharWidth;
    if (p > kLast || HelpText[p] == kPageMark) break;
  }
  platform::SetColor(0);
}

}  // namespace shell
