#include "platform/display/graphics.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdlib>
#include <cstring>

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

// round(step * rise / run) for 0 <= step <= run, halves rounding up, as the quotient of
// (2 * step * rise + run) / (2 * run); the remainder lets the next steps go on by addition.
// Wide enough for any int line.
struct RoundedOffset {
  long long quotient;
  long long remainder;
};
RoundedOffset OffsetAt(long long step, long long rise, long long run) {
  const __int128 numerator = static_cast<__int128>(2) * step * rise + run;
  const __int128 denominator = static_cast<__int128>(2) * run;
  return {static_cast<long long>(numerator / denominator),
          static_cast<long long>(numerator % denominator)};
}

// Eight pixels as one word, leftmost first in memory whatever the byte order.
using PixelLanes = std::array<uint8_t, 8>;

// Each bit of a byte, leftmost pixel in the high bit, spread to a lane of 0 or 1. The shifts,
// sums and products below (by a colour or by 0xFF) keep each lane under 256, so lanes never
// carry into each other.
constexpr std::array<uint64_t, 256> SpreadBits() {
  std::array<uint64_t, 256> table{};
  for (int bits = 0; bits < 256; ++bits) {
    PixelLanes lanes{};
    for (int i = 0; i < 8; ++i) lanes[i] = static_cast<uint8_t>((bits >> (7 - i)) & 1);
    table[bits] = std::bit_cast<uint64_t>(lanes);
  }
  return table;
}
constexpr std::array<uint64_t, 256> kSpreadBits = SpreadBits();

// Writes the columns [first, end) of a run of pixels that begins at screen x `origin` of row,
// eight at a time: wordOf(n) gives the run's columns 8n .. 8n + 7.
template <typename WordOf>
void WriteRow(uint8_t* row, long long origin, VisibleRange columns, WordOf wordOf) {
  for (long long block = columns.first / 8; block * 8 < columns.end; ++block) {
    const long long start = std::max(columns.first, block * 8);
    const long long end = std::min(columns.end, block * 8 + 8);
    const uint64_t word = wordOf(block);
    uint8_t* const out = row + (origin + start);
    if (end - start == 8) {
      std::memcpy(out, &word, sizeof word);
    } else {
      const auto lanes = std::bit_cast<PixelLanes>(word);
      std::copy(lanes.begin() + (start - block * 8), lanes.begin() + (end - block * 8), out);
    }
  }
}

// A fully visible glyph row at size 1 is blended in as one word; anything clipped or scaled goes
// pixel by pixel.
void DrawBitmapText(int x, int y, std::string_view text) {
  const int size = state.textSize;
  const int cell = 8 * size;
  for (size_t i = 0; i < text.size(); ++i) {
    const uint8_t* rows = kFont8x8[static_cast<uint8_t>(text[i])];
    const long long left = x + static_cast<long long>(i) * cell;
    if (left >= kScreenWidth) break;  // the rest lies further right
    if (left + cell <= 0) continue;
    const bool wholeRows = size == 1 && left >= 0 && left + 8 <= kScreenWidth;
    for (int row = 0; row < cell; ++row) {
      const long long py = static_cast<long long>(y) + row;
      const uint8_t bits = rows[row / size];
      if (bits == 0 || py < 0 || py >= kScreenHeight) continue;
      if (wholeRows) {
        uint8_t* const out = &At(static_cast<int>(left), static_cast<int>(py));
        uint64_t pixels = 0;
        std::memcpy(&pixels, out, sizeof pixels);
        const uint64_t ink = kSpreadBits[bits];
        pixels = (pixels & ~(ink * 0xFF)) | ink * static_cast<uint64_t>(state.color);
        std::memcpy(out, &pixels, sizeof pixels);
        continue;
      }
      for (int column = 0; column < cell; ++column) {
        if ((bits & (0x80 >> (column / size))) == 0) continue;
        const long long px = left + column;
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
    const uint64_t colors = kSpreadBits[bits] * static_cast<uint64_t>(state.fillColor);
    WriteRow(row, 0, {left, right + 1LL}, [colors](long long) { return colors; });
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
  if (steps.first >= steps.end) return;
  // A point has run 0 and a single step at offset 0.
  RoundedOffset offset = run == 0 ? RoundedOffset{0, 0} : OffsetAt(steps.first, rise, run);
  for (long long step = steps.first; step < steps.end; ++step) {
    const long long major = major1 + step;
    const long long minor = minor1 + minorStep * offset.quotient;
    const long long x = xMajor ? major : minor;
    const long long y = xMajor ? minor : major;
    if (OnScreen(x, y)) At(static_cast<int>(x), static_cast<int>(y)) = state.color;
    // rise <= run, so a step moves the rounded offset by at most one.
    offset.remainder += 2 * rise;
    if (offset.remainder >= 2 * run) {
      ++offset.quotient;
      offset.remainder -= 2 * run;
    }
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
    const uint8_t* intensity = image.data() + kHeaderBytes + static_cast<size_t>(row) * rowBytes;
    const uint8_t* red = intensity + planeBytes;
    const uint8_t* green = red + planeBytes;
    const uint8_t* blue = green + planeBytes;
    WriteRow(&At(0, static_cast<int>(y + row)), x, columns, [&](long long block) {
      const auto byte = static_cast<size_t>(block);
      return kSpreadBits[intensity[byte]] << 3 | kSpreadBits[red[byte]] << 2 |
             kSpreadBits[green[byte]] << 1 | kSpreadBits[blue[byte]];
    });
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
