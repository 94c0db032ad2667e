/*
 * Draws the month of the selected date as a seven-column grid. DrawMonthFrame paints the panel,
 * header and grid lines, and DrawMonthDays places the days in it. DrawMonthDays works out each
 * day's cell from the weekday of the 1st, stepping across the columns and wrapping to the next row
 * after the last one. Pass 0 writes the day numbers with their "N" and "P" marks from the two key
 * lists. Pass 1 repaints every cell frame and draws the red frame on the selected day, so it must
 * come after pass 0 on a fresh frame.
 */
#include "modules/calendar/month_grid.h"

#include <string>

#include "components/date_line.h"
#include "modules/calendar/calendar_date.h"
#include "modules/calendar/calendar_keys.h"
#include "platform/display/graphics.h"
#include "store/date_key.h"
#include "ui/primitives.h"

namespace calendar {

namespace {
using platform::Line;
using platform::OutTextXY;
using platform::SetColor;
using ui::FillPanel;
using ui::kSolidFill;

constexpr int kPanelColor = 7;
constexpr int kSelectionColor = 4;
constexpr int kMarkColor = 1;

// Cells step in text units of 8 x 12 pixels.
constexpr int kFirstColumn = 19;
// Columns run 19, 25, …, 55, which is seven cells at x = 152 to 440 pixels. Stepping past 55 gives
// 61, which is above 56, so the next day wraps to a new row.
constexpr int kLastColumn = 56;
constexpr int kColumnStep = 6;
constexpr int kFirstRow = 10;
constexpr int kRowStep = 2;

// Two nested rectangles give a two-pixel border. Drawn in the panel colour, they erase any border
// that was there before.
void DrawCellFrame(int x, int y, int color) {
  SetColor(color);
  platform::Rectangle(x - 5, y - 4, x + 41, y + 18);
  platform::Rectangle(x - 4, y - 3, x + 40, y + 17);
}

void DrawDayNumber(int x, int y, const platform::Date& day) {
  SetColor(0);
  OutTextXY(x, y, std::to_string(day.day));
  SetColor(kMarkColor);
  const std::string key = store::DateKey(day);
  // The marks sit 22 pixels right of the number: "N" on the number's line and "P" 9 pixels below
  // it.
  if (AppointmentKeys.Contains(key)) OutTextXY(x + 22, y, "N");
  if (PlannerKeys.Contains(key)) OutTextXY(x + 22, y + 9, "P");
  SetColor(0);
}
}  // namespace

void DrawMonthFrame() {
  FillPanel(100, 55, 525, 290, 0, kPanelColor, kSolidFill);
  FillPanel(146, 70, 481, 93, 0, 2, kSolidFill);
  components::DrawDateLine(320, 80);
  FillPanel(526, 60, 535, 290, 0, 0, kSolidFill);
  FillPanel(108, 291, 535, 298, 0, 0, kSolidFill);

  SetColor(0);
  Line(146, 93, 481, 93);
  Line(35, 0, 35, 10);
  Line(615, 0, 615, 10);
  OutTextXY(130, 100, "   SUN   MON   TUE   WED   THR   FRI   SAT     ");

  Line(146, 70, 481, 70);
  Line(146, 70, 146, 259);
  for (int x = 194; x <= 434; x += 48) Line(x, 115, x, 259);
  Line(482, 70, 482, 259);
  for (int y = 115; y <= 259; y += 24) Line(146, y, 481, y);

  ui::ArrowButton(147, 75, 1);
  ui::ArrowButton(443, 75, 0);
  Line(170, 70, 170, 93);
  Line(455, 70, 455, 93);
}

void DrawMonthDays(int pass) {
  const platform::Date selected = SelectedDate();
  const int firstWeekday = platform::DayOfWeek({selected.year, selected.month, 1});
  // For example, a month whose 1st falls on weekday 3 starts at column 19 + 18 = 37, which is x =
  // 296 pixels. Row 10 is y = 120.
  int column = kFirstColumn + kColumnStep * firstWeekday;
  int row = kFirstRow;
  const int days = MonthLength(selected.month, selected.year);
  for (int day = 1; day <= days; ++day) {
    const int x = 8 * column;
    const int y = 12 * row;
    DrawCellFrame(x, y, kPanelColor);
    // Every cell is first reframed in the panel colour, which clears the red frame of an earlier
    // selection. Only the selected day is then framed in red.
    if (pass == 1 && day == selected.day) DrawCellFrame(x, y, kSelectionColor);
    if (pass == 0) DrawDayNumber(x, y, {selected.year, selected.month, day});
    column += kColumnStep;
    if (column > kLastColumn) {
      column = kFirstColumn;
      row += kRowStep;
    }
  }
}

}  // namespace calendar
