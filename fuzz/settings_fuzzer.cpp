// "hpim.cfg" as the user or a damaged disk left it, read and then drawn with.
#include <cstddef>
#include <cstdint>
#include <span>

#include "app/main_screen.h"
#include "fuzz_support.h"
#include "shell/settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzsupport::StartProgram();
  fuzzsupport::WriteDataFile(shell::kSettingsFileName, std::span(data, size));
  fuzzsupport::RunProgramCode([] {
    shell::ReadSettings();
    app::DrawMainScreen();
    app::DrawMoreMenu();
  });
  return 0;
}
