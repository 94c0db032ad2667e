/*
 * Draws the calendar's fixed screen: the title and bottom bars, the desktop in the user's colour
 * and pattern, the menu buttons and the arrow buttons. It then pairs that screen with the month
 * grid from month_grid for the two kinds of redraw. A grid redraw always draws the frame first and
 * then runs both day passes in order. The frame's panel fill covers every cell, so the days must
 * come after it.
 */
#include "modules/calendar/calendar_screen.h"

#include "modules/calendar/month_grid.h"
#include "platform/display/graphics.h"
#include "shell/settings.h"
#include "shell/shell_state.h"
#include "ui/primitives.h"

namespace calendar {

using platform::Line;
using platform::OutTextXY;
using ui::FillPanel;
using ui::kSolidFill;
using ui::PushButton;

void CalendarScreen() {
  const shell::Settings& settings = shell::ConfigSettings;
  // Top bar, rows 0 to 10. The bottom bar at rows 337 to 350 mirrors it, with the desktop filling
  // the band between them.
  FillPanel(0, 0, 720, 10, 0, settings.titleBarColor, kSolidFill);
  FillPanel(0, 38, 720, 332, settings.backgroundPenColor, settings.backgroundColor,
            shell::livePattern);
  FillPanel(0, 337, 720, 350, 0, settings.titleBarColor, kSolidFill);

  // Dividers on the top and bottom bars, beside the "ESC" label and toward the right edge.
  Line(35, 0, 35, 10);
  Line(615, 0, 615, 10);
  Line(20, 335, 20, 350);
  Line(615, 335, 615, 350);
  OutTextXY(235, 2, "APPOINTMENT CALENDAR");
  OutTextXY(5, 2, "ESC");
  OutTextXY(50, 340, "BUSINESS VELMARO 4.0");

  FillPanel(0, 14, 720, 34, 0, settings.menuBarColor, kSolidFill);
  PushButton(10, 17, 60, 30, 0, 7, "Help");
  PushButton(80, 17, 120, 30, 0, 7, "Add");
  PushButton(140, 17, 210, 30, 0, 7, "Update");
  PushButton(230, 17, 290, 30, 0, 7, "Delete");

  ui::TriangleButton(390, 11, 0);
  ui::TriangleButton(420, 11, 1);
  ui::ShadowArrowButton(450, 17, 1);
  ui::ShadowArrowButton(355, 17, 0);
}

void FullCalendarRedraw() {
  CalendarScreen();
  // The grid is drawn over the freshly filled desktop, so nothing of the previous month survives.
  GridRedraw();
}

void GridRedraw() {
  DrawMonthFrame();
  DrawMonthDays(0);
  DrawMonthDays(1);
}

}  // namespace calendar
