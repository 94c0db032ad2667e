/*
 * Keeps one selection bar in the shared SelectionBar record. PlaceSelectionBar stores its geometry
 * and colours and draws it. Each step redraws the old outline in the erase colour before drawing
 * the bar at its new height.
 */
#include "editing/selection_bar.h"

#include "platform/display/graphics.h"

namespace editing {

SelectionBarState SelectionBar;

namespace {

void DrawBar(int color) {
  platform::SetColor(color);
  platform::Rectangle(SelectionBar.x, SelectionBar.y, SelectionBar.x + SelectionBar.width,
                      SelectionBar.y + SelectionBar.height);
}

// Height 14 with gapFlag 1 steps 16 pixels.
int Step() { return SelectionBar.gapFlag == 1 ? SelectionBar.height + 2 : SelectionBar.height; }

void MoveBy(int distance) {
  DrawBar(SelectionBar.eraseColor);
  SelectionBar.y = static_cast<int16_t>(SelectionBar.y + distance);
  DrawBar(SelectionBar.color);
}

}  // namespace

void PlaceSelectionBar(int16_t x, int16_t y, int16_t width, int16_t barColor, int16_t eraseColor,
                       int16_t height, int16_t gapFlag) {
  SelectionBar = {x, y, width, height, barColor, eraseColor, gapFlag};
  DrawBar(barColor);
  platform::SetColor(0);
}

void SelectionBarDown() { MoveBy(Step()); }

void SelectionBarUp() { MoveBy(-Step()); }

}  // namespace editing
