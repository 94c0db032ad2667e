// The whole program from its start: settings and the files read at start-up as a damaged disk
// may hold them (the reminder, appointment and note pop-ups among them), then the main screen
// and every module reached from it, worked on with random keys and clicks. The menu that leads
// to the backup and the settings utility is kept out: it starts other programs.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/main_loop.h"
#include "app/startup.h"
#include "fuzz_support.h"
#include "shell/settings.h"
#include "store/records.h"
#include "ui/graphics_mode.h"

namespace {
bool OpensTheMoreMenu(const platform::ScriptAction& action) {
  if (action.kind == platform::ScriptAction::kClick) return action.y < 15 && action.x > 570;
  return std::any_of(action.keys.begin(), action.keys.end(),
                     [](const platform::KeyPress& key) { return key.ch == 'm' || key.ch == 'M'; });
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider input(data, size);
  const std::string settings = input.ConsumeRandomLengthString(1000);
  const auto note = fuzzsupport::ConsumeRecordFile(input, sizeof(store::PageRecord), 1);
  const auto reminders = fuzzsupport::ConsumeRecordFile(input, sizeof(store::PageRecord), 16);
  const auto appointments = fuzzsupport::ConsumeRecordFile(input, sizeof(store::PageRecord), 3);
  const auto plans = fuzzsupport::ConsumeRecordFile(input, sizeof(store::DayPlanRecord), 3);
  auto actions = fuzzsupport::ActionsFrom(input);
  std::erase_if(actions, OpensTheMoreMenu);
  fuzzsupport::StartProgram(std::move(actions));
  fuzzsupport::WriteDataFile(shell::kSettingsFileName, settings);
  fuzzsupport::WriteDataFile("Hnote.dat", note);
  fuzzsupport::WriteDataFile("HREMIND.DAT", reminders);
  fuzzsupport::WriteDataFile("HAPPOINT.dat", appointments);
  fuzzsupport::WriteDataFile("HDAILY.dat", plans);
  fuzzsupport::RunProgramCode([] {
    app::StartUp(false);
    app::MainLoop();
    ui::StopGraphics();
  });
  return 0;
}
