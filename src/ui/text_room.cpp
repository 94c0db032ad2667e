/*
 * Widens a field or moves a following text so that a wider text is drawn whole.
 */
#include "ui/text_room.h"

#include <algorithm>

#include "platform/display/graphics.h"

namespace ui {

namespace {
constexpr int kCellWidth = 8;
}  // namespace

int FieldRightFor(int fieldRight, int textX, std::string_view text) {
  // The edge is inclusive: a text at 100 that is 40 pixels wide takes 100 to 139.
  return std::max(fieldRight, textX + platform::TextWidth(text) - 1);
}

int PlaceBehind(int textX, std::string_view text, int nextX) {
  const int end = textX + platform::TextWidth(text);
  // With text at 100: 40 pixels wide and nextX 150 gives 150; 64 wide reaches 164 and gives 172.
  return end <= nextX ? nextX : end + kCellWidth;
}

}  // namespace ui
