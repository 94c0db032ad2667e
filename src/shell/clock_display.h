#pragma once
// The time of day in a small box; it shows the moment it was drawn and does not tick.
#include <string>

namespace shell {

void ShowClock();
// n in decimal, with a "0" in front when that is one character.
std::string TwoDigitText(int n);

}  // namespace shell
