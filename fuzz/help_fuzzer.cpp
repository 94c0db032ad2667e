// HELP.DAT read at start-up, then every page a caller can ask for.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>

#include "fuzz_support.h"
#include "shell/help.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzsupport::StartProgram();
  fuzzsupport::WriteDataFile("HELP.DAT", std::span(data, size));
  fuzzsupport::RunProgramCode([] {
    shell::LoadHelp();
    // Every page number past the last mark finds no mark and draws the same empty box, so the
    // pages up to the first of those, and the highest page, show all there is to show.
    const auto marks = std::count(shell::HelpText.begin(), shell::HelpText.end(), shell::kPageMark);
    const int lastDistinct = static_cast<int>(std::min<std::ptrdiff_t>(marks + 1, 254));
    for (int page = 1; page <= lastDistinct; ++page) shell::ShowHelp(page);
    shell::ShowHelp(255);
  });
  return 0;
}
