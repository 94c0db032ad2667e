// The headless script language.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/backends/script.h"

// Only parsing is exercised: the parsed actions, the error text and ParseScript's result are all
// discarded.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<platform::ScriptAction> actions;
  std::string error;
  platform::ParseScript(std::string(reinterpret_cast<const char*>(data), size), actions, error);
  return 0;
}
