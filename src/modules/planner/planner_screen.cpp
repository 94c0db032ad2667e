/*
 * Draws the daily planner page. DrawPlannerScreen reloads the settings, then paints the title,
 * menu and status bars, the page panel, the hour labels and the selection bar. DrawPlanLines then
 * reads the record at dayPlanIndex from "HDAILY.DAT" and writes its text lines into the rows. Both
 * place text at RowY(row), so each row's hour label and its plan line share one y.
 */
#include "modules/planner/planner_screen.h"

#include <string>

#include "editing/selection_bar.h"
#include "modules/planner/planner.h"
#include "platform/display/graphics.h"
#include "shell/settings.h"
#include "shell/shell_state.h"
#include "store/io_error.h"
#include "store/planner_hours.h"
#include "store/record_file.h"
#include "ui/primitives.h"

namespace planner {

namespace {
using platform::Line;
using platform::OutTextXY;
using ui::FillPanel;
using ui::kSolidFill;

void DrawHourLabels(int startHour) {
  const auto labels = store::PlannerHourLabels(startHour);
  for (int row = 0; row < kPlanRows; ++row) {
    const store::PlannerHourLabel& label = labels[row];
    // A clock text of exactly four characters starts at x 33 and any other length at x 25, eight
    // pixels further left.
    OutTextXY(label.clock.size() == 4 ? 33 : 25, RowY(row), label.clock);
    // The period text is drawn only on rows whose label asks for it.
    if (label.periodShown) OutTextXY(70, RowY(row), label.period);
  }
}
}  // namespace

void DrawPlannerScreen() {
  shell::ReadSettings();
  const shell::Settings& settings = shell::ConfigSettings;
  FillPanel(0, 0, 720, 10, 0, settings.titleBarColor, kSolidFill);
  FillPanel(0, 337, 720, 350, 0, settings.titleBarColor, kSolidFill);
  FillPanel(0, 38, 720, 332, settings.backgroundPenColor, settings.backgroundColor,
            shell::livePattern);
  FillPanel(19, 41, 620, 325, settings.pageTextColor, settings.pageColor, kSolidFill);

  platform::SetColor(settings.pageTextColor);
  Line(45, 0, 45, 10);
  Line(600, 0, 600, 10);
  Line(30, 335, 30, 350);
  Line(610, 335, 610, 350);
  platform::Rectangle(20, 43, 618, 324);
  platform::Rectangle(95, 43, 618, 324);
  OutTextXY(5, 2, "ESC");
  OutTextXY(70, 54, "AM");
  DrawHourLabels(settings.plannerStartHour);
  OutTextXY(70, 340, "VELMARO 2.0");
  OutTextXY(250, 2, "  DAILY PLANNER");
  OutTextXY(460, 2, "DATE : ");
  OutTextXY(520, 2, SelectedDateKey);

  FillPanel(0, 14, 720, 34, 0, settings.menuBarColor, kSolidFill);
  ui::PushButton(10, 17, 60, 30, 0, 7, "Help");

  platform::SetColor(0);
  editing::PlaceSelectionBar(98, 49, 515, 1, 1, 16, 0);
  // Steps the bar down once for each row after the first, kPlanRows - 1 times in all, before the
  // second placement.
  for (int row = 1; row < kPlanRows; ++row) editing::SelectionBarDown();
  editing::PlaceSelectionBar(99, 50, 513, 0, static_cast<int16_t>(settings.pageColor), 14, 1);
}

bool DrawPlanLines() {
  store::DayPlanFile.OpenFile("HDAILY.DAT");
  store::DayPlanFile.ReadRecord(dayPlanIndex);
  // The error is taken right after the read, so that an error from closing the file cannot make a
  // good read look failed.
  const bool readable = store::TakeIoError() == 0;
  if (readable) {
    platform::SetColor(shell::ConfigSettings.pageTextColor);
    for (int row = 0; row < kPlanRows; ++row) {
      OutTextXY(104, RowY(row), store::CurrentDayPlan.planLines[row].Text());
    }
  }
  store::DayPlanFile.CloseFile();
  // Takes and drops the close's error, so that it is not left pending for the next check.
  store::TakeIoError();
  return readable;
}

}  // namespace planner
