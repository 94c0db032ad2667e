// The planner file as a damaged disk may hold it: every day page drawn, then the selected day's
// page (found, or made in a free record or at the end) worked on with random keys and clicks.
#include <cstddef>
#include <cstdint>

#include "fuzz_support.h"
#include "modules/calendar/planner_day.h"
#include "modules/planner/planner.h"
#include "modules/planner/planner_screen.h"
#include "store/record_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider input(data, size);
  const auto plans = fuzzsupport::ConsumeRecordFile(input, sizeof(store::DayPlanRecord), 4);
  fuzzsupport::StartProgram(fuzzsupport::ActionsFrom(input));
  fuzzsupport::WriteDataFile("HDAILY.dat", plans);
  fuzzsupport::RunProgramCode([&] {
    fuzzsupport::UseDefaultSettings();
    // One past the last record too: a page that cannot be read draws nothing.
    const int32_t records = static_cast<int32_t>(plans.size() / sizeof(store::DayPlanRecord));
    for (planner::dayPlanIndex = 0; planner::dayPlanIndex <= records; ++planner::dayPlanIndex) {
      planner::DrawPlannerScreen();
      planner::DrawPlanLines();
    }
    calendar::OpenPlannerDay();
  });
  return 0;
}
