// An icon picture put on the screen, in the middle and where the screen's edge clips it.
#include <cstddef>
#include <cstdint>
#include <span>

#include "app/main_screen.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzsupport::StartProgram();
  fuzzsupport::WriteDataFile("ICON1.IMG", std::span(data, size));
  fuzzsupport::RunProgramCode([] {
    app::ShowIcon(100, 60, "ICON1.IMG");
    app::ShowIcon(600, 320, "ICON1.IMG");
  });
  return 0;
}
