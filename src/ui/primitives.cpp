/*
 * Draws the panels and buttons of the screens with the platform's graphics calls. Each function
 * leaves the pen colour set, and callers draw on with whatever colour was left.
 */
#include "ui/primitives.h"

#include "platform/display/graphics.h"

namespace ui {

using platform::Line;
using platform::OutTextXY;
using platform::Rectangle;
using platform::SetColor;

// The fill style is set before Bar, which fills with it; the pen colour is set after for the
// outline or text that follows.
void FillPanel(int x1, int y1, int x2, int y2, int penColor, int fillColor, int pattern) {
  platform::SetFillStyle(pattern, fillColor);
  platform::Bar(x1, y1, x2, y2);
  SetColor(penColor);
}

void PushButton(int x1, int y1, int x2, int y2, int penColor, int faceColor,
                std::string_view label) {
  // Three stacked fills give the raised look: colour 7 shows one pixel along the top and left,
  // black one pixel along the bottom and right, and the face covers the rest.
  FillPanel(x1 - 1, y1 - 1, x2, y2, 0, 7, kSolidFill);
  FillPanel(x1, y1, x2 + 1, y2 + 1, 0, 0, kSolidFill);
  FillPanel(x1, y1, x2, y2, penColor, faceColor, kSolidFill);
  SetColor(8);
  Rectangle(x1, y1, x2, y2);
  Rectangle(x1, y1, x2 + 1, y2 + 1);
  SetColor(0);
  Rectangle(x1, y1, x2 + 2, y2 + 2);
  OutTextXY(x1 + 5, y1 + 4, label);
  SetColor(4);
  // The first character is drawn again in red over the black one at the same spot.
  OutTextXY(x1 + 5, y1 + 4, label.substr(0, 1));
}

// Kind 0 puts a "\" over a "/" at x + 23, making a ">" against a vertical bar; kind 1 mirrors it
// at x + 5 with the bar at x + 12.
void ArrowButton(int x, int y, int kind) {
  if (kind != 0 && kind != 1) return;
  FillPanel(x, y, x + 35, y + 15, 0, 2, kSolidFill);
  SetColor(0);
  if (kind == 0) {
    OutTextXY(x + 23, y + 1, "\\");
    OutTextXY(x + 23, y + 7, "/");
    Line(x + 23, y + 1, x + 23, y + 14);
  } else {
    OutTextXY(x + 5, y + 1, "/");
    OutTextXY(x + 5, y + 7, "\\");
    Line(x + 12, y + 1, x + 12, y + 14);
  }
}

void ShadowArrowButton(int x, int y, int kind) {
  if (kind != 0 && kind != 1) return;
  // Kind 0 sits 5 pixels to the right of kind 1 and draws its glyphs in the other order.
  int left = kind == 0 ? x + 5 : x;
  FillPanel(left, y, left + 20, y + 15, 0, 7, kSolidFill);
  SetColor(0);
  if (kind == 0) {
    OutTextXY(x + 13, y + 1, "\\");
    OutTextXY(x + 13, y + 7, "/");
    Line(x + 13, y + 2, x + 13, y + 13);
  } else {
    OutTextXY(x + 6, y + 1, "/");
    OutTextXY(x + 6, y + 7, "\\");
    Line(x + 13, y + 1, x + 13, y + 13);
  }
  Rectangle(left, y - 1, left + 20, y + 15);
  // The lines right of and below the outline draw a two-pixel shadow.
  Line(left + 21, y + 1, left + 21, y + 16);
  Line(left + 1, y + 16, left + 21, y + 16);
  Line(left + 22, y + 1, left + 22, y + 16);
}

void TriangleButton(int x, int y, int kind) {
  if (kind != 0 && kind != 1) return;
  FillPanel(x - 1, y + 6, x + 21, y + 21, 0, 7, kSolidFill);
  SetColor(0);
  // Kind 0 has its base at y + 10 and its tip at y + 18, pointing down; kind 1 is the same
  // triangle flipped, pointing up.
  if (kind == 0) {
    Line(x + 2, y + 10, x + 10, y + 18);
    Line(x + 10, y + 18, x + 18, y + 10);
    Line(x + 2, y + 10, x + 18, y + 10);
  } else {
    Line(x + 2, y + 18, x + 10, y + 10);
    Line(x + 10, y + 10, x + 18, y + 18);
    Line(x + 2, y + 18, x + 18, y + 18);
  }
  Rectangle(x - 1, y + 6, x + 21, y + 21);
  Line(x + 22, y + 7, x + 22, y + 22);
  Line(x + 1, y + 22, x + 22, y + 22);
  Line(x + 23, y + 7, x + 23, y + 22);
}

}  // namespace ui
