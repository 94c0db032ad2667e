/*
 * Draws the record counter of the bottom bar. Both fields are filled first, widened as their
 * numbers need, and all four texts are drawn on top, so no digit of an earlier number stays.
 */
#include "ui/record_counter.h"

#include <algorithm>
#include <string>

#include "platform/display/graphics.h"
#include "ui/primitives.h"
#include "ui/text_room.h"

namespace ui {

void DrawRecordCounter(int64_t recordNumber, int64_t recordCount, int totalFieldRight,
                       int barColor) {
  constexpr int kTop = 340;
  constexpr int kBottom = 349;
  constexpr int kNumberX = 120;
  constexpr int kTotalX = 570;
  const std::string number = std::to_string(recordNumber);
  const std::string total = std::to_string(recordCount);
  FillPanel(kNumberX, kTop, FieldRightFor(190, kNumberX, number), kBottom, 0, barColor, kSolidFill);
  // A total too long to end on the screen moves left, into the room behind its label.
  const int totalX = std::min(kTotalX, platform::kScreenWidth - platform::TextWidth(total));
  // The fill starts at 450 and covers the label as well, which is why the labels are drawn after
  // both fills.
  FillPanel(450, kTop, FieldRightFor(totalFieldRight, totalX, total), kBottom, 0, barColor,
            kSolidFill);
  platform::SetColor(0);
  platform::OutTextXY(20, kTop, "   RECORD ");
  platform::OutTextXY(kNumberX, kTop, number);
  platform::OutTextXY(450, kTop, "TOTAL RECORDS");
  platform::OutTextXY(totalX, kTop, total);
}

}  // namespace ui
