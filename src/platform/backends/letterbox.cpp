#include "platform/backends/letterbox.h"

#include <algorithm>

namespace platform {

ViewRect FitFourByThree(int windowWidth, int windowHeight) {
  ViewRect view;
  if (windowWidth * 3 > windowHeight * 4) {
    view.height = windowHeight;
    view.width = windowHeight * 4 / 3;
  } else {
    view.width = windowWidth;
    view.height = windowWidth * 3 / 4;
  }
  view.x = (windowWidth - view.width) / 2;
  view.y = (windowHeight - view.height) / 2;
  return view;
}

ScreenPoint WindowToScreen(const ViewRect& view, int windowX, int windowY) {
  if (view.width <= 0 || view.height <= 0) return {};
  auto scale = [](int offset, int size, int pixels) {
    return std::clamp(static_cast<int>(static_cast<long long>(offset) * pixels / size), 0,
                      pixels - 1);
  };
  return {scale(windowX - view.x, view.width, kScreenWidth),
          scale(windowY - view.y, view.height, kScreenHeight)};
}

}  // namespace platform
