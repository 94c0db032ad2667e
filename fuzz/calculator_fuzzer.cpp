// The pop-up calculator driven by random keys and clicks.
#include <cstddef>
#include <cstdint>

#include "fuzz_support.h"
#include "modules/calculator/calculator.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider input(data, size);
  fuzzsupport::StartProgram(fuzzsupport::ActionsFrom(input));
  fuzzsupport::RunProgramCode([] { calculator::Calculator(); });
  return 0;
}
