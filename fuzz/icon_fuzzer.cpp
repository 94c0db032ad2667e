// An icon picture put on the screen, in the middle and where the screen's edge clips it.
#include <cstddef>
#include <cstdint>
#include <span>

#include "fuzz_support.h"
#include "shell/main_screen.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzsupport::StartProgram();
  fuzzsupport::WriteDataFile("ICON1.IMG", std::span(data, size));
  fuzzsupport::RunProgramCode([] {
    shell::ShowIcon(100, 60, "ICON1.IMG");
    shell::ShowIcon(600, 320, "ICON1.IMG");
  });
  return 0;
}
