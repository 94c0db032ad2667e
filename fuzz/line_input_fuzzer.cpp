// Line input on every field shape its callers use, with a damaged starting text and random keys.
#include <cstddef>
#include <cstdint>
#include <string>

#include "editing/line_input.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider input(data, size);
  const uint16_t maxLength = input.ConsumeIntegralInRange<uint16_t>(1, 79);
  const uint16_t column = input.ConsumeIntegralInRange<uint16_t>(0, 79);
  const uint16_t y = input.ConsumeIntegralInRange<uint16_t>(0, 349);
  const std::string initialText = input.ConsumeRandomLengthString(100);
  fuzzsupport::StartProgram(fuzzsupport::ActionsFrom(input));
  fuzzsupport::RunProgramCode(
      [&] { editing::LineInput(column, y, maxLength, initialText); });
  return 0;
}
