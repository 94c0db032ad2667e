#pragma once
// Where the 640 x 350 picture sits in a window of any size: stretched to the
// 4:3 proportions of the original display, centred, with black bars around.
#include <cstdint>
#include <vector>

#include "platform/display/graphics.h"

namespace platform {

struct ViewRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  bool operator==(const ViewRect&) const = default;
};

struct ScreenPoint {
  int x = 0;
  int y = 0;
  bool operator==(const ScreenPoint&) const = default;
};

// The largest 4:3 rectangle centred in a window of this size.
ViewRect FitFourByThree(int windowWidth, int windowHeight);
// A window position as a screen pixel; points on the bars clamp to the nearest edge.
ScreenPoint WindowToScreen(const ViewRect& view, int windowX, int windowY);

// The screen as width x height pixels 0xAARRGGBB, each the average of the screen area it
// covers, for a view narrower than the screen: a stroke one pixel thin fades instead of
// dropping out, as it does when pixels are merely picked.
std::vector<uint32_t> ShrinkScreen(const Framebuffer& screen, int width, int height);

}  // namespace platform
