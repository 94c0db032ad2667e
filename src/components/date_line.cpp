/*
 * Draws today's date from platform::GetDate at fixed offsets from (x, y), with the weekday 80
 * pixels left of x; month names are indexed 1 to 12.
 */
#include "components/date_line.h"

#include <string>

#include "platform/display/graphics.h"
#include "platform/runtime/clock.h"

namespace components {

void DrawDateLine(int x, int y) {
  platform::Date date = platform::GetDate();
  platform::OutTextXY(x - 80, y, kDayNames[platform::DayOfWeek(date)]);
  platform::OutTextXY(x, y, kMonthNames[date.month]);
  platform::OutTextXY(x + 30, y, std::to_string(date.day));
  platform::OutTextXY(x + 50, y, std::to_string(date.year));
}

}  // namespace components
