#pragma once
// The help pages: HELP.DAT read once at start-up, one page shown in a box on request.
#include <array>
#include <cstdint>

namespace shell {

inline constexpr int kHelpTextSize = 7001;
inline constexpr uint8_t kPageMark = '$';

extern std::array<uint8_t, kHelpTextSize> HelpText;

// Reads HELP.DAT, or tells the user on the console that it is missing and waits for a key;
// every page then shows a single "$".
void LoadHelp();
// Draws page (counted from 1) in the help box. Does not wait.
void ShowHelp(int page);

}  // namespace shell
