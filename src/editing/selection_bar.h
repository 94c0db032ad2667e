#pragma once
// The rectangle that marks the current line of a list screen and steps up and down.
#include <cstdint>

namespace editing {

struct SelectionBarState {
  int16_t x = 0;
  int16_t y = 0;
  int16_t width = 0;
  int16_t height = 0;
  int16_t color = 0;
  int16_t eraseColor = 0;
  int16_t gapFlag = 0;  // 1: positions are height + 2 apart, otherwise height
};

extern SelectionBarState SelectionBar;

// Remembers the bar and draws it; leaves the drawing colour black.
void PlaceSelectionBar(int16_t x, int16_t y, int16_t width, int16_t barColor, int16_t eraseColor,
                       int16_t height, int16_t gapFlag);
// Redraws the bar's place in the erase colour and draws it one step lower (higher); no bounds are
// checked. Both leave the bar colour as the drawing colour.
void SelectionBarDown();
void SelectionBarUp();

}  // namespace editing
