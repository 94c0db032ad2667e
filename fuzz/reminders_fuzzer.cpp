// The reminder file as a damaged disk may hold it: the list and every entry page drawn, the
// start-up check, then the list worked on with random keys and clicks.
#include <cstddef>
#include <cstdint>

#include "components/numbered_list.h"
#include "fuzz_support.h"
#include "modules/reminders/reminders.h"
#include "store/records.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider input(data, size);
  const auto entries =
      fuzzsupport::ConsumeRecordFile(input, sizeof(store::PageRecord), components::kListEntries);
  fuzzsupport::StartProgram(fuzzsupport::ActionsFrom(input));
  fuzzsupport::WriteDataFile("HREMIND.DAT", entries);
  fuzzsupport::RunProgramCode([] {
    fuzzsupport::UseDefaultSettings();
    reminders::ReminderListScreen();
    for (reminders::currentEntry = 0; reminders::currentEntry < components::kListEntries;
         ++reminders::currentEntry) {
      reminders::ReminderPageFrame();
      reminders::DrawReminderPage();
    }
    reminders::currentEntry = 0;
    reminders::StartupReminderCheck();
    reminders::ReminderLoop();
  });
  return 0;
}
