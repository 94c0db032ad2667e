/*
 * Draws the pop-up calculator and rewrites its display window. DrawCalculator paints the body,
 * then the title and menu bars on top of it. The other functions repaint only the display window
 * at 216..416 by 88..110, inside the black frame that DrawBody draws. Each function sets the
 * colour before writing text, because the colour is shared drawing state.
 */
#include "modules/calculator/calculator_screen.h"

#include <string>

#include "platform/display/graphics.h"
#include "shell/settings.h"
#include "ui/primitives.h"

namespace calculator {

namespace {
using platform::OutTextXY;
using platform::Rectangle;
using platform::SetColor;
using ui::FillPanel;
using ui::kSolidFill;

constexpr int kBlack = 0;
constexpr int kRed = 4;
constexpr int kLightGrey = 7;
constexpr int kDarkGrey = 8;
// DrawEntry pads shorter text with leading spaces to this width, so the last digit keeps its x;
// longer text is drawn unpadded.
constexpr size_t kEntryCells = 12;

// The left and right x of each key column and the top and bottom y of each key row; DrawBody
// frames all 16 pairings around the four label lines.
constexpr int kKeyColumns[][2] = {{220, 250}, {270, 300}, {320, 350}, {370, 405}};
constexpr int kKeyRows[][2] = {{135, 155}, {175, 195}, {210, 230}, {245, 265}};

void FillDisplay() { FillPanel(216, 88, 416, 110, kBlack, kLightGrey, kSolidFill); }

void DrawBody() {
  // The black panel, offset by five, is painted first so that a black band shows to the right of
  // and below the grey body.
  FillPanel(195, 75, 460, 300, kBlack, kBlack, kSolidFill);
  FillPanel(190, 70, 445, 290, kBlack, kDarkGrey, kSolidFill);
  SetColor(kBlack);
  Rectangle(215, 87, 418, 111);
  SetColor(kLightGrey);
  Rectangle(200, 80, 430, 120);
  Rectangle(200, 80, 430, 280);
  OutTextXY(224, 144, " 7     8     9      /");
  OutTextXY(224, 180, " 4     5     6      *");
  OutTextXY(224, 216, " 1     2     3      -");
  OutTextXY(224, 252, " 0     .     =      +");
  for (const auto& row : kKeyRows) {
    for (const auto& column : kKeyColumns) Rectangle(column[0], row[0], column[1], row[1]);
  }
  FillDisplay();
}

void DrawBars() {
  const shell::Settings& settings = shell::ConfigSettings;
  FillPanel(0, 0, 720, 10, kBlack, settings.titleBarColor, kSolidFill);
  SetColor(kBlack);
  OutTextXY(280, 2, "CALCULATOR");
  platform::Line(25, 0, 25, 10);
  platform::Line(600, 0, 600, 10);
  OutTextXY(610, 2, "ESC");
  FillPanel(0, 14, 720, 34, kBlack, settings.menuBarColor, kSolidFill);
  ui::PushButton(10, 17, 60, 30, kBlack, kLightGrey, "CLEAR");
}
}  // namespace

void DrawCalculator() {
  DrawBody();
  DrawBars();
}

void DrawEntry(std::string_view entryText) {
  FillDisplay();
  std::string text(entryText);
  // For example, "12" gets ten spaces in front of it.
  if (text.size() < kEntryCells) text.insert(0, kEntryCells - text.size(), ' ');
  SetColor(kBlack);
  OutTextXY(304, 96, text);
}

void DrawValue(std::string_view valueText, char op) {
  // Only the lower strip is blanked, so the top of the display keeps its fill.
  BlankDisplayLine();
  SetColor(kBlack);
  OutTextXY(320, 96, valueText);
  if (op != 0) OutTextXY(403, 96, std::string_view(&op, 1));
}

void DrawError() {
  FillDisplay();
  SetColor(kRed);
  OutTextXY(256, 96, "     ERROR");
}

void BlankDisplayLine() { FillPanel(216, 96, 416, 110, kBlack, kLightGrey, kSolidFill); }

}  // namespace calculator
