/*
 * Draws the main screen from the settings: coloured bars, the patterned desktop, up to ten framed
 * icon pictures and a button row. The main menu and the More menu both use DrawButtons. Icon files
 * are found in one ResourcePaths call, and each picture passes through ClipToFrame so it cannot
 * paint outside its frame.
 */
#include "app/main_screen.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/display/graphics.h"
#include "platform/files/files.h"
#include "platform/runtime/host.h"
#include "shell/product_banner.h"
#include "shell/settings.h"
#include "shell/shell_state.h"
#include "ui/primitives.h"

namespace app {

bool iconsOff = false;

namespace {
using platform::Line;
using platform::OutTextXY;
using platform::SetColor;
using ui::kSolidFill;

struct Icon {
  int x;
  int y;
  const char* file;
};

// Row y = 50 first, each row from left to right.
constexpr Icon kIcons[] = {
    {10, 50, "ICON1.IMG"},    {140, 50, "ICON2.IMG"},  {270, 50, "ICON3.IMG"},
    {400, 50, "ICON4.IMG"},   {530, 50, "ICON9.IMG"},  {10, 150, "ICON5.IMG"},
    {140, 150, "ICON7.IMG"},  {270, 150, "ICON6.IMG"}, {400, 150, "ICON8.IMG"},
    {530, 150, "ICON10.IMG"},
};

// Left and right edges of one button; every button runs from y 17 to 30.
struct MenuButton {
  int x1;
  int x2;
  const char* label;
};

// MainLoop tests clicks against its own x ranges, so moving a button here means moving its click
// area there as well.
constexpr MenuButton kMainButtons[] = {
    {3, 73, "Infobase"}, {80, 119, "Note"},      {125, 196, "Calendar"}, {202, 248, "Phone"},
    {255, 295, "Todo"},  {302, 374, "Reminder"}, {380, 443, "Journal"},  {450, 498, "Daily "},
    {504, 568, "F1"},    {574, 636, "MORE >>"},
};

constexpr MenuButton kMoreButtons[] = {
    {3, 73, "Backup"}, {80, 149, "F2 Time"}, {156, 240, "Utilities"}};

void DrawButtons(std::span<const MenuButton> buttons) {
  ui::FillPanel(0, 14, 720, 34, 0, shell::ConfigSettings.menuBarColor, kSolidFill);
  for (const MenuButton& button : buttons) {
    ui::PushButton(button.x1, 17, button.x2, 30, 0, 7, button.label);
  }
}

// A little-endian 16-bit value, so bytes 0x55, 0x00 give 85; at + 1 must lie inside bytes.
uint16_t Word(std::span<const uint8_t> bytes, size_t at) {
  return static_cast<uint16_t>(bytes[at] | bytes[at + 1] << 8);
}

// The picture cut to the icon frame, so a header that claims more paints nothing outside it.
// Rows the file does not hold in full stay out as well.
std::vector<uint8_t> ClipToFrame(std::span<const uint8_t> image) {
  constexpr size_t kHeader = 4;
  if (image.size() < kHeader) return {};
  const size_t width = Word(image, 0) + size_t{1};
  const size_t height = Word(image, 2) + size_t{1};
  // Each row holds four planes, each padded to whole bytes. For example, a width word of 99 gives
  // width 100, 13 bytes per plane and rowBytes 52.
  const size_t rowBytes = 4 * ((width + 7) / 8);
  // Only complete rows count: 4 + 52 * 30 + 10 bytes gives 30 rows.
  const size_t rowsHeld = (image.size() - kHeader) / rowBytes;
  const size_t clippedWidth = std::min<size_t>(width, kIconWidth);
  // With width 100 and 30 rows held, the copy is 86 wide and min(height, 30, 65) high.
  const size_t clippedHeight = std::min({height, rowsHeld, size_t{kIconHeight}});
  // Zero when the file holds no full row, so nothing is painted.
  if (clippedHeight == 0) return {};
  // An 86-pixel width keeps 11 bytes of each 13-byte plane; the rest is dropped.
  const size_t planeBytes = (clippedWidth + 7) / 8;
  std::vector<uint8_t> clipped = {
      static_cast<uint8_t>(clippedWidth - 1), static_cast<uint8_t>((clippedWidth - 1) >> 8),
      static_cast<uint8_t>(clippedHeight - 1), static_cast<uint8_t>((clippedHeight - 1) >> 8)};
  for (size_t row = 0; row < clippedHeight; ++row) {
    for (size_t plane = 0; plane < 4; ++plane) {
      // Plane p starts rowBytes / 4 bytes after plane p - 1. Because planeBytes never exceeds
      // rowBytes / 4 and row stays below rowsHeld, every read lies inside the file.
      const auto from = image.begin() + kHeader + row * rowBytes + plane * (rowBytes / 4);
      clipped.insert(clipped.end(), from, from + planeBytes);
    }
  }
  return clipped;
}

// The icon from its file's path, or the empty frame when path is empty.
void ShowIconFrom(int x, int y, const std::string& path) {
  if (!path.empty()) {
    int error = 0;
    auto image = platform::ReadDataFileBytes(path, kIconBufferBytes, &error);
    // Only a disk read error goes to RuntimeError; any other failure that yields no image leaves
    // the empty frame.
    if (error == platform::kDiskReadError)
      platform::RuntimeError(error, platform::LastFileFailure());
    if (image) {
      // A black area offset 5 pixels right and down lies under the picture and shows past its
      // frame as the drop shadow.
      ui::FillPanel(x + 5, y + 5, x + 94, y + 70, 0, 0, kSolidFill);
      platform::PutImage(x, y, ClipToFrame(*image));
    }
  }
  SetColor(0);
  platform::Rectangle(x, y, x + kIconWidth - 1, y + kIconHeight - 1);
  platform::Rectangle(x + 5, y + 5, x + 80, y + 59);
}
}  // namespace

void ShowIcon(int x, int y, std::string_view fileName) {
  ShowIconFrom(x, y, platform::ResourcePath(fileName));
}

void DrawMainScreen() {
  const shell::Settings& settings = shell::ConfigSettings;
  ui::FillPanel(0, 0, 720, 350, 0, 0, kSolidFill);
  ui::FillPanel(0, 0, 720, 10, 0, settings.titleBarColor, kSolidFill);
  ui::FillPanel(0, 14, 720, 28, 0, settings.menuBarColor, kSolidFill);
  ui::FillPanel(0, 28, 720, 32, 0, 0, kSolidFill);
  // The desktop uses livePattern, which start-up takes from the settings and which F5 and F6 step.
  ui::FillPanel(0, 38, 720, 332, settings.backgroundPenColor, settings.backgroundColor,
                shell::livePattern);
  ui::FillPanel(0, 337, 720, 350, 0, settings.titleBarColor, kSolidFill);

  SetColor(0);
  Line(45, 0, 45, 10);
  Line(600, 0, 600, 10);
  Line(30, 335, 30, 350);
  Line(610, 335, 610, 350);
  OutTextXY(610, 2, "ESC");
  OutTextXY(5, 2, "Help");
  SetColor(4);
  OutTextXY(5, 2, "H");
  SetColor(0);
  OutTextXY(50, 340, shell::kProductBanner);
  OutTextXY(250, 2, "   MAIN SCREEN");

  if (!iconsOff) {
    // One look through the directories finds every icon's file.
    std::array<std::string_view, std::size(kIcons)> names;
    std::transform(std::begin(kIcons), std::end(kIcons), names.begin(),
                   [](const Icon& icon) { return std::string_view(icon.file); });
    const std::vector<std::string> paths = platform::ResourcePaths(names);
    for (size_t i = 0; i < names.size(); ++i) ShowIconFrom(kIcons[i].x, kIcons[i].y, paths[i]);
  }
  SetColor(0);
  DrawMenuBar();
}

void DrawMenuBar() {
  DrawButtons(kMainButtons);
  SetColor(0);
  OutTextXY(530, 21, "Calc");
  SetColor(4);
  OutTextXY(509, 21, "F1");
  OutTextXY(579, 21, "M");
}

// Only the button row is replaced; the rest of the main screen stays as it was.
void DrawMoreMenu() {
  DrawButtons(kMoreButtons);
  SetColor(4);
  OutTextXY(85, 21, "F2");
}

}  // namespace app
