// "hpim.cfg" as the user or a damaged disk left it, read and then drawn with.
#include <cstddef>
#include <cstdint>
#include <span>

#include "fuzz_support.h"
#include "shell/main_screen.h"
#include "shell/settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzsupport::StartProgram();
  fuzzsupport::WriteDataFile(shell::kSettingsFileName, std::span(data, size));
  fuzzsupport::RunProgramCode([] {
    shell::ReadSettings();
    shell::DrawMainScreen();
    shell::DrawMoreMenu();
  });
  return 0;
}
