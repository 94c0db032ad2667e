#pragma once
// The main screen: bars, the desktop with its ten icon pictures, and the two menu bars.
#include <cstddef>
#include <string_view>

namespace app {

// An icon file holds at most this many bytes; more are not read.
inline constexpr size_t kIconBufferBytes = 34002;
// The frame drawn around every icon; a picture never reaches beyond it.
inline constexpr int kIconWidth = 86;
inline constexpr int kIconHeight = 65;

// F10 hides the icons and F9 shows them again.
extern bool iconsOff;

void DrawMainScreen();
void DrawMenuBar();
void DrawMoreMenu();
// One framed icon with its drop shadow; a missing file leaves the empty frame.
void ShowIcon(int x, int y, std::string_view fileName);

}  // namespace app
