/*
 * Places the 640 x 350 picture in a window, maps window positions back to screen pixels, and
 * shrinks the paletted screen by area averaging. For the shrink, Shares lists, for each target
 * column and each target row, the source pixels it overlaps and their integer weights.
 * ShrinkScreen sums along columns first and rows second, so each channel needs only one rounded
 * division.
 */
#include "platform/backends/letterbox.h"

#include <algorithm>

#include "platform/display/palette.h"

namespace platform {

// Compares the aspect ratios by cross-multiplying. A 1000 x 600 window gives 3000 > 2400, so it is
// too wide: the view is 800 x 600 at x = 100. Odd remainders in the centring round down.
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
  // Scales an offset inside the view to a screen pixel, in 64 bits so that offset * pixels cannot
  // overflow. Offsets on the bars, negative or past the view, clamp to 0 or pixels - 1. With a
  // view width of 800, offset 400 gives 400 * 640 / 800 = 320.
  auto scale = [](int offset, int size, int pixels) {
    return std::clamp(static_cast<int>(static_cast<long long>(offset) * pixels / size), 0,
                      pixels - 1);
  };
  return {scale(windowX - view.x, view.width, kScreenWidth),
          scale(windowY - view.y, view.height, kScreenHeight)};
}

namespace {
// How much of source pixel `source` falls under a target pixel, in units of 1/targetSize of a
// source pixel; a target pixel's shares add up to sourceSize.
struct Share {
  int source;
  uint32_t amount;
};

std::vector<std::vector<Share>> Shares(int sourceSize, int targetSize) {
  std::vector<std::vector<Share>> shares(targetSize);
  for (int target = 0; target < targetSize; ++target) {
    // Target pixel t spans [t * sourceSize, (t + 1) * sourceSize) in units where one source pixel
    // is targetSize wide, so every overlap is a whole number. Shrinking 640 to 400, target 0 takes
    // 400 of source 0 and 240 of source 1, a total of 640.
    const int begin = target * sourceSize;
    const int end = begin + sourceSize;
    // Starts at the source pixel that holds begin and stops at the first one that begins at or
    // after end.
    for (int source = begin / targetSize; source * targetSize < end; ++source) {
      const int overlap =
          std::min(end, (source + 1) * targetSize) - std::max(begin, source * targetSize);
      shares[target].push_back({source, static_cast<uint32_t>(overlap)});
    }
  }
  return shares;
}

uint32_t Channel(uint32_t colour, int channel) { return (colour >> (8 * channel)) & 0xFF; }
}  // namespace

std::vector<uint32_t> ShrinkScreen(const Framebuffer& screen, int width, int height) {
  if (width <= 0 || height <= 0) return {};
  const auto columns = Shares(kScreenWidth, width);
  const auto rows = Shares(kScreenHeight, height);
  // Rows first: each channel of a screen row summed into the target's columns, exact integers
  // (at most 255 * 640 * 350) until the one division at the end.
  std::vector<uint32_t> summed(static_cast<size_t>(width) * kScreenHeight * 3);
  for (int y = 0; y < kScreenHeight; ++y) {
    for (int x = 0; x < width; ++x) {
      for (const Share& share : columns[x]) {
        // The mask keeps any byte a valid palette index.
        const uint32_t colour = kEgaPalette[screen[y * kScreenWidth + share.source] & 15];
        for (int channel = 0; channel < 3; ++channel) {
          summed[(static_cast<size_t>(y) * width + x) * 3 + channel] +=
              Channel(colour, channel) * share.amount;
        }
      }
    }
  }
  // A target channel's total carries column weights that add to 640 and row weights that add to
  // 350. Dividing by 640 * 350, with half of that added first, gives the average rounded to the
  // nearest value.
  const uint64_t whole = static_cast<uint64_t>(kScreenWidth) * kScreenHeight;
  std::vector<uint32_t> pixels(static_cast<size_t>(width) * height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // Alpha starts opaque. Channel 0 is the low byte, so channels go back to the same byte
      // positions they came from in the palette colour.
      uint32_t colour = 0xFF000000u;
      for (int channel = 0; channel < 3; ++channel) {
        uint64_t total = 0;
        for (const Share& share : rows[y]) {
          total += static_cast<uint64_t>(
                       summed[(static_cast<size_t>(share.source) * width + x) * 3 + channel]) *
                   share.amount;
        }
        colour |= static_cast<uint32_t>((total + whole / 2) / whole) << (8 * channel);
      }
      pixels[static_cast<size_t>(y) * width + x] = colour;
    }
  }
  return pixels;
}

}  // namespace platform
