// The appointment and planner files as a damaged disk may hold them: their keys loaded, the
// month drawn with its marks, every appointment page shown, then the calendar worked on with
// random keys and clicks.
#include <cstddef>
#include <cstdint>

#include "fuzz_support.h"
#include "modules/calendar/appointment_page.h"
#include "modules/calendar/calendar.h"
#include "modules/calendar/calendar_keys.h"
#include "modules/calendar/calendar_screen.h"
#include "store/record_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider input(data, size);
  const auto appointments = fuzzsupport::ConsumeRecordFile(input, sizeof(store::PageRecord), 4);
  const auto plans = fuzzsupport::ConsumeRecordFile(input, sizeof(store::DayPlanRecord), 4);
  fuzzsupport::StartProgram(fuzzsupport::ActionsFrom(input));
  fuzzsupport::WriteDataFile("HAPPOINT.dat", appointments);
  fuzzsupport::WriteDataFile("HDAILY.dat", plans);
  fuzzsupport::RunProgramCode([] {
    fuzzsupport::UseDefaultSettings();
    calendar::LoadCalendarKeys();
    calendar::FullCalendarRedraw();
    for (int32_t n = 0; n < calendar::AppointmentKeys.Count(); ++n)
      calendar::ShowAppointmentPage(n);
    calendar::CalendarLoop();
  });
  return 0;
}
