#include "editing/line_input.h"
#include "editing/selection_bar.h"
#include "modules/planner/planner.h"
#include "modules/planner/planner_screen.h"
#include "platform/runtime/host.h"
#include "shell/help.h"
#include "store/record_file.h"
#include "ui/hit_test.h"
#include "ui/input_event.h"

namespace planner {

int plannerLine = 0;

namespace {
using ui::Buttons;
using ui::ClickedIn;
using ui::kEnter;
ui::InputRecord& event = ui::InputEvent;

constexpr uint8_t kUp = 72;
constexpr uint8_t kDown = 80;
constexpr int kLastRow = kPlanRows - 1;
// Lets a held mouse button step the bar at a pace the eye can follow.
constexpr int kMouseStepPauseMs = 100;

bool Extended(uint8_t code) { return event.keyChar == 0 && event.extCode == code; }

void StepPause() {
  if (ui::mousePresent) platform::Delay(kMouseStepPauseMs);
}

// The row is read again before it is edited and written back at once, whatever key ended the
// input; that key does nothing more.
void EditRow() {
  DrawPlanLines();
  editing::LineInput(13, static_cast<uint16_t>(RowY(plannerLine)), 62,
                     store::CurrentDayPlan.planLines[plannerLine].Text());
  store::CurrentDayPlan.planLines[plannerLine].Assign(editing::EntryText.Text());
  store::DayPlanFile.OpenFile("HDAILY.DAT");
  store::DayPlanFile.WriteRecord(dayPlanIndex);
  store::DayPlanFile.CloseFile();
  event.keyChar = 0;
  event.extCode = 0;
}

void Redraw() {
  DrawPlannerScreen();
  DrawPlanLines();
}
}  // namespace

void DailyPlanner() {
  CountDayPlans();
  plannerLine = 0;
  Redraw();
  for (;;) {
    ui::WaitForInput();
    if (ui::LeaveWanted()) break;
    if (Extended(kDown) || ClickedIn(418, 15, 440, 35, Buttons::kAny)) {
      if (plannerLine == kLastRow) continue;
      StepPause();
      editing::SelectionBarDown();
      ++plannerLine;
    }
    if (Extended(kUp) || ClickedIn(450, 15, 470, 35, Buttons::kAny)) {
      if (plannerLine == 0) continue;
      StepPause();
      editing::SelectionBarUp();
      --plannerLine;
    }
    if (event.keyChar == kEnter) EditRow();
    if (event.keyChar == 'h' || event.keyChar == 'H' || ClickedIn(11, 15, 50, 35)) {
      shell::ShowHelp(9);
      ui::WaitForInput();
      plannerLine = 0;
      Redraw();
      event.keyChar = 0;
      event.buttons = 0;
    }
    if (ui::LeaveWanted()) break;
  }
  event.keyChar = 0;
  event.buttons = 0;
}

}  // namespace planner
