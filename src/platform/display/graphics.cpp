#include "platform/display/graphics.h"

#include <algorithm>
#include <cstdlib>

#include "platform/display/fill_patterns.h"
#include "platform/display/font_data.h"
#include "platform/display/stroked_font.h"

namespace platform {
namespace {

constexpr int kWhite = 15;
constexpr int kSolidFill = 1;
constexpr int kMaxTextSize = 10;
constexpr long long kMaxImageSide = 0x10000;  // what the 16-bit image header can say

struct GraphicsState {
  int color = kWhite;
  int fillPattern = kSolidFill;
  int fillColor = kWhite;
  int textFont = kBitmapFont;
  int textSize = 1;
};

Framebuffer framebuffer{};
GraphicsState state;

bool OnScreen(long long x, long long y) {
  return x >= 0 && x < kScreenWidth && y >= 0 && y < kScreenHeight;
}

// The offsets 0 <= i < length for which origin + i lies on a screen axis of the given size.
struct VisibleRange {
  long long first;
  long long end;
};
VisibleRange Visible(long long origin, long long length, long long axis) {
  const long long first = std::max(0LL, -origin);
  return {first, std::max(first, std::min(length, axis - origin))};
}

uint8_t& At(int x, int y) { return framebuffer[y * kScreenWidth + x]; }

// round(step * rise / run) for 0 <= step <= run, halves rounding up; wide enough for any int line.
long long RoundedOffset(long long step, long long rise, long long run) {
  const __int128 numerator = static_cast<__int128>(2) * step * rise + run;
  return static_cast<long long>(numerator / (static_cast<__int128>(2) * run));
}

void DrawBitmapText(int x, int y, std::string_view text) {
  const int size = state.textSize;
  for (size_t i = 0; i < text.size(); ++i) {
    const uint8_t* rows = kFont8x8[static_cast<uint8_t>(text[i])];
    const long long left = x + static_cast<long long>(i) * 8 * size;
    for (int row = 0; row < 8 * size; ++row) {
      for (int column = 0; column < 8 * size; ++column) {
        if ((rows[row / size] & (0x80 >> (column / size))) == 0) continue;
        const long long px = left + column;
        const long long py = static_cast<long long>(y) + row;
        if (OnScreen(px, py)) At(static_cast<int>(px), static_cast<int>(py)) = state.color;
      }
    }
  }
}

}  // namespace

Framebuffer& Pixels() { return framebuffer; }

int GetPixel(int x, int y) { return OnScreen(x, y) ? At(x, y) : 0; }

void PutPixel(int x, int y, int color) {
  if (OnScreen(x, y)) At(x, y) = static_cast<uint8_t>(color & 15);
}

void ResetGraphics() {
  framebuffer.fill(0);
  state = GraphicsState{};
}

void SetColor(int color) { state.color = color & 15; }

int GetColor() { return state.color; }

void SetFillStyle(int pattern, int color) {
  if (pattern < 0 || pattern >= kFillPatternCount) return;
  state.fillPattern = pattern;
  state.fillColor = color & 15;
}

void Bar(int x1, int y1, int x2, int y2) {
  const int left = std::max(std::min(x1, x2), 0);
  const int right = std::min(std::max(x1, x2), kScreenWidth - 1);
  const int top = std::max(std::min(y1, y2), 0);
  const int bottom = std::min(std::max(y1, y2), kScreenHeight - 1);
  if (left > right) return;  // wholly beside the screen
  const uint8_t(&pattern)[8] = kFillPatterns[state.fillPattern];
  // The pattern is anchored to the screen, so neighbouring bars join seamlessly.
  for (int y = top; y <= bottom; ++y) {
    const uint8_t bits = pattern[y % 8];
    uint8_t* const row = &At(0, y);
    // A row of one colour, as every row of a solid bar is, is filled as one run.
    if (bits == 0x00 || bits == 0xFF) {
      std::fill(row + left, row + right + 1, static_cast<uint8_t>(bits == 0 ? 0 : state.fillColor));
      continue;
    }
    for (int x = left; x <= right; ++x) {
      row[x] = static_cast<uint8_t>((bits & (0x80 >> (x % 8))) != 0 ? state.fillColor : 0);
    }
  }
}

void Rectangle(int x1, int y1, int x2, int y2) {
  Line(x1, y1, x2, y1);
  Line(x2, y1, x2, y2);
  Line(x2, y2, x1, y2);
  Line(x1, y2, x1, y1);
}

// Walks the longer axis one pixel at a time, from the end with the smaller coordinate so a
// line and its reverse cover the same pixels; only the steps on the screen are visited.
void Line(int x1, int y1, int x2, int y2) {
  const bool xMajor =
      std::llabs(static_cast<long long>(x2) - x1) >= std::llabs(static_cast<long long>(y2) - y1);
  long long major1 = xMajor ? x1 : y1;
  long long minor1 = xMajor ? y1 : x1;
  long long major2 = xMajor ? x2 : y2;
  long long minor2 = xMajor ? y2 : x2;
  if (major1 > major2) {
    std::swap(major1, major2);
    std::swap(minor1, minor2);
  }
  const long long run = major2 - major1;
  const long long rise = std::llabs(minor2 - minor1);
  const long long minorStep = minor2 < minor1 ? -1 : 1;
  const long long majorLimit = xMajor ? kScreenWidth : kScreenHeight;
  const VisibleRange steps = Visible(major1, run + 1, majorLimit);
  for (long long step = steps.first; step < steps.end; ++step) {
    const long long major = major1 + step;
    const long long minor = minor1 + minorStep * (run == 0 ? 0 : RoundedOffset(step, rise, run));
    const long long x = xMajor ? major : minor;
    const long long y = xMajor ? minor : major;
    if (OnScreen(x, y)) At(static_cast<int>(x), static_cast<int>(y)) = state.color;
  }
}

// Font 0 is the 8 x 8 bitmap font; the stroked font stands in for every other number.
void SetTextStyle(int font, int size) {
  state.textFont = font == kBitmapFont ? kBitmapFont : kStrokedFont;
  state.textSize = std::clamp(size, 1, kMaxTextSize);
}

void OutTextXY(int x, int y, std::string_view text) {
  if (state.textFont == kStrokedFont) {
    DrawStrokedText(x, y, text, state.textSize);
  } else {
    DrawBitmapText(x, y, text);
  }
}

int TextWidth(std::string_view text) {
  if (state.textFont == kStrokedFont) return StrokedTextWidth(text, state.textSize);
  return static_cast<int>(text.size()) * 8 * state.textSize;
}

void PutImage(int x, int y, std::span<const uint8_t> image) {
  constexpr size_t kHeaderBytes = 4;
  if (image.size() < kHeaderBytes) return;
  const long long width = (image[0] | image[1] << 8) + 1;
  const long long height = (image[2] | image[3] << 8) + 1;
  const size_t planeBytes = static_cast<size_t>((width + 7) / 8);
  const size_t rowBytes = 4 * planeBytes;
  const long long rowsHeld = static_cast<long long>((image.size() - kHeaderBytes) / rowBytes);
  const VisibleRange rows = Visible(y, std::min(height, rowsHeld), kScreenHeight);
  const VisibleRange columns = Visible(x, width, kScreenWidth);
  for (long long row = rows.first; row < rows.end; ++row) {
    const uint8_t* planes = image.data() + kHeaderBytes + static_cast<size_t>(row) * rowBytes;
    for (long long column = columns.first; column < columns.end; ++column) {
      const size_t byte = static_cast<size_t>(column / 8);
      const int bit = 0x80 >> (column % 8);
      int color = 0;
      for (size_t plane = 0; plane < 4; ++plane) {
        color = color << 1 | ((planes[plane * planeBytes + byte] & bit) != 0);
      }
      At(static_cast<int>(x + column), static_cast<int>(y + row)) = static_cast<uint8_t>(color);
    }
  }
}

// The image covers the whole rectangle asked for, so putting it back at its top-left lines
// up; pixels off the screen read as colour 0.
std::vector<uint8_t> GetImage(int x1, int y1, int x2, int y2) {
  const long long left = std::min(x1, x2);
  const long long top = std::min(y1, y2);
  const long long width = std::min(std::llabs(static_cast<long long>(x2) - x1) + 1, kMaxImageSide);
  const long long height = std::min(std::llabs(static_cast<long long>(y2) - y1) + 1, kMaxImageSide);
  const size_t planeBytes = static_cast<size_t>((width + 7) / 8);
  const size_t rowBytes = 4 * planeBytes;
  std::vector<uint8_t> image(4 + rowBytes * static_cast<size_t>(height), 0);
  image[0] = static_cast<uint8_t>(width - 1);
  image[1] = static_cast<uint8_t>((width - 1) >> 8);
  image[2] = static_cast<uint8_t>(height - 1);
  image[3] = static_cast<uint8_t>((height - 1) >> 8);
  const VisibleRange rows = Visible(top, height, kScreenHeight);
  const VisibleRange columns = Visible(left, width, kScreenWidth);
  for (long long row = rows.first; row < rows.end; ++row) {
    uint8_t* planes = image.data() + 4 + static_cast<size_t>(row) * rowBytes;
    for (long long column = columns.first; column < columns.end; ++column) {
      const int color = At(static_cast<int>(left + column), static_cast<int>(top + row));
      const size_t byte = static_cast<size_t>(column / 8);
      const uint8_t bit = static_cast<uint8_t>(0x80 >> (column % 8));
      for (size_t plane = 0; plane < 4; ++plane) {
        if (color & (8 >> plane)) planes[plane * planeBytes + byte] |= bit;
      }
    }
  }
  return image;
}

void DrawConsoleGlyph(int x, int y, uint8_t ch, int foreground, int background) {
  const uint8_t* rows = kFont8x14[ch];
  for (int row = 0; row < 14; ++row) {
    for (int column = 0; column < 8; ++column) {
      const bool set = (rows[row] & (0x80 >> column)) != 0;
      PutPixel(x + column, y + row, set ? foreground : background);
    }
  }
}

}  // namespace platform
