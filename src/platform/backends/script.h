#pragma once
// The headless script: one action per line.
#include <string>
#include <vector>

#include "platform/display/input.h"

namespace platform {

struct ScriptAction {
  enum Kind { kKeys, kClick, kHold, kRelease, kWait, kScreenshot } kind = kKeys;
  std::vector<KeyPress> keys;
  int x = 0;
  int y = 0;
  unsigned buttons = 1;
  int ms = 0;
  std::string file;
  int line = 0;
};

// Parses a whole script; on a bad line returns false with "line N: reason" in error.
bool ParseScript(const std::string& text, std::vector<ScriptAction>& actions, std::string& error);

}  // namespace platform
